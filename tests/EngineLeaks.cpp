// The engine the game tests load keeps memory from each load that its unload
// never frees; the sanitizer build's leak check leaves the engine's own
// allocations out (ours are still checked). The program loads its engine
// through a checked descriptor, so the library is named /proc/self/fd/<n>,
// a name nothing else it loads has; the tests' bare front end loads it by its
// file name.
// SDL, started for the pads, opens the session and system buses and leaves
// the bus library's globals for the process's end (freeing them is the
// program's call, and another user in the process may still need them).
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:/proc/self/fd/\nleak:_libretro.so\nleak:libdbus-1.so\n";
}
