// The engine the game tests load keeps memory from each load that its unload
// never frees; the sanitizer build's leak check leaves the engine's own
// allocations out (ours are still checked).
extern "C" const char* __lsan_default_suppressions() { return "leak:_libretro.so\n"; }
