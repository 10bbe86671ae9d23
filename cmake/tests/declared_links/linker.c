/* Returns one more than provided(), which it declares itself instead of including a header. */
int provided(void);
int linker(void) { return provided() + 1; }
