/* Declares one function from each subfolder, so that either can call the other. */
int first(void);
int second(void);
