/* Declares low() for its callers in the high folder, again without a guard. */
int low(void);
