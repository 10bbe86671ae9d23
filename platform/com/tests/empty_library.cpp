// A library that loads but is no server: it has no entry points.
extern "C" int com_test_empty_marker() { return 0; }
