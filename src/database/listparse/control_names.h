#pragma once
// Today's MAME lists a joystick as type "joy" with ways "8"; older lists wrote
// one word, "joy8way", and that is the form the index keeps so that indexes from
// old and new lists share their control values.
#include <string>
#include <string_view>

namespace zentrova {

// type "joy", ways "8" gives "joy8way"; ways "vertical2" gives "vjoy2way"; ways
// that begin with a number use that number ("5 (half8)" gives "joy5way"); empty
// or other ways leave the type alone.
std::string ControlWithWays(std::string_view type, std::string_view ways);

}  // namespace zentrova
