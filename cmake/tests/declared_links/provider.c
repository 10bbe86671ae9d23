/* Supplies the definition of provided(), a constant 1, without including a header. */
int provided(void) { return 1; }
