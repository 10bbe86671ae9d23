/* Passes on provided() unchanged; the declaration here leaves its definition to the linker. */
int provided(void);
int user(void) { return provided(); }
