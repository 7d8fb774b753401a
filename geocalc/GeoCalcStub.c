void geocalc_stub(void) {}
