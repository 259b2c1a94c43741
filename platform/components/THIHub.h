#pragma once
// Fans one value out to several outputs, one after the other.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Events.h"

class THIHub {
 public:
  explicit THIHub(std::size_t outputs = 2);
  THIHub(const THIHub&) = delete;
  THIHub& operator=(const THIHub&) = delete;

  // Fires HubOut[0], HubOut[1], ... in order. Each gets its own copy of the value, so
  // a target that changes what it was given cannot change what the next one sees, and
  // each fires only after the whole chain of the one before has run.
  void HubIn(TData& data, uint16_t index);

  // One event per output, fixed at construction; link them as HubOut[i].
  std::vector<TEvent> HubOut;
};
