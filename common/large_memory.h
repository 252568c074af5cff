// Hints to the platform about large arrays that are filled once and then
// read: the text and line table of a loaded file.
#ifndef ORVO_COMMON_LARGE_MEMORY_H_
#define ORVO_COMMON_LARGE_MEMORY_H_

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <new>

/// Asks the platform to back the |size| bytes at |p| with large pages where
/// it can, so that filling them costs fewer page faults. Changes nothing
/// that the program can observe; does nothing for small sizes.
void AdviseLargeMemory(void* p, size_t size);

/// Frees memory that came from malloc, such as large arrays grown with
/// realloc.
struct MallocDeleter {
  void operator()(void* p) const { std::free(p); }
};
using MallocBytes = std::unique_ptr<char[], MallocDeleter>;

/// An allocator for vectors that may grow large, whose memory gets the
/// advice above.
template <typename T>
struct LargeAllocator {
  using value_type = T;
  LargeAllocator() = default;
  template <typename U>
  LargeAllocator(const LargeAllocator<U>&) {}
  T* allocate(size_t count) {
    if (count > static_cast<size_t>(-1) / sizeof(T)) throw std::bad_alloc();
    void* p = std::malloc(count * sizeof(T));
    if (p == nullptr) throw std::bad_alloc();
    AdviseLargeMemory(p, count * sizeof(T));
    return static_cast<T*>(p);
  }
  void deallocate(T* p, size_t) { std::free(p); }
  template <typename U>
  bool operator==(const LargeAllocator<U>&) const {
    return true;
  }
  template <typename U>
  bool operator!=(const LargeAllocator<U>&) const {
    return false;
  }
};

#endif  // ORVO_COMMON_LARGE_MEMORY_H_
