/*
 * Defines the test hooks, each off by default: no hook, no refusal, no error.
 */
#include "platform/place_seam.h"

namespace zentrova::platform {

void (*test_seam::atPlaceStep)(test_seam::PlaceStep step) = nullptr;
test_seam::RenameRefusal test_seam::refusedRename = test_seam::RenameRefusal::kNone;
int test_seam::refusedLinkError = 0;

}  // namespace zentrova::platform
