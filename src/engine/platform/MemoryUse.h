#pragma once
// How the program's freed memory goes back to the system. Pictures come and go in blocks of
// megabytes as scenes change; by default the C library keeps such blocks for later and
// raises the size it hands out straight from the system, so the resident size only grows.
//   - handBackPromptly(): at start, large blocks are their own mappings, returned the
//     moment they are freed.
//   - giveBackFreed(): after a scene has gone, free pages held in the heap go back too.
// Both do nothing where the C library has no such controls.
namespace wp {

class MemoryUse {
  public:
    static void handBackPromptly();
    static void giveBackFreed();
};

}  // namespace wp
