/* Returns a constant and includes nothing, so it depends on no header. */
int upward(void) { return 5; }
