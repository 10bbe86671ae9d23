// A test's helper under a routine's name: the program has no such routine.
int OnlyInTest() { return 1; }
