/* Declares high() without an include guard, since repeating a plain declaration is harmless. */
int high(void);
