#pragma once
// Which <control> elements a player holds (joystick, stick, lightgun, trackball,
// dial, paddle, pedal, positional, mouse, buttons alone, ...) and which are
// panels of keys (keyboard, keypad, mahjong, hanafuda, gambling): a computer's
// 108-key keyboard is not a game's button count.
#include <string_view>

namespace zentrova {

// True for a panel of keys; every other type, unknown ones included, is a player control.
bool IsKeyPanel(std::string_view controlType);

}  // namespace zentrova
