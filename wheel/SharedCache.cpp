#include "SharedCache.h"

#include <QCoreApplication>
#include <atomic>

namespace wheel {
namespace {

// Whether the clearing routine waits in QCoreApplication's list. The list runs
// once, from the application's destructor, and is emptied then: a font put in
// after that (a second application, a host painting late) hooks it again.
std::atomic<bool> clearHooked{false};

void ClearProcessCache() {
  clearHooked.store(false);
  SharedCache::Process().Clear();
}

void HookClear() {
  if (!clearHooked.exchange(true)) qAddPostRoutine(ClearProcessCache);
}

}  // namespace

SharedCache& SharedCache::Process() {
  // Destroyed at exit with the other statics, after the application's end has
  // cleared its fonts.
  static SharedCache cache(HookClear);
  return cache;
}

void SharedCache::Clear() {
  fits_.Clear();
  texts_.Clear();
}

SharedCache::Use SharedCache::InUse() const {
  Use u;
  u.rings = rings_.Size();
  u.fits = fits_.Size();
  u.places = texts_.Size();
  u.bytes = fits_.Bytes() + texts_.Bytes();
  return u;
}

}  // namespace wheel
