// Linked only into the test programs that open a renderer: the GL driver behind SDL's
// offscreen video keeps allocations past exit, which is out of our reach. Every other
// test program keeps leak checking on.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
