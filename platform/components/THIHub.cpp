/*
 * Copies one incoming value to each linked output in turn.
 */
#include "THIHub.h"

THIHub::THIHub(std::size_t outputs) : HubOut(outputs) {}

void THIHub::HubIn(TData& data, uint16_t) {
  for (const TEvent& out : HubOut) {
    // Tested per output, since an earlier chain may change either condition.
    if (!out.Linked() || !dispatch::EventsEnabled()) continue;  // nothing would see the copy
    TData copy = data;
    Fire(out, copy);
  }
}
