#pragma once

#include <string>

namespace CLI {
class Validator;
}

namespace karvold_app {

// A finite number above zero.
CLI::Validator FinitePositiveCheck();

// A window's or a picture's size, as ParseSize reads it.
CLI::Validator SizeCheck();

// "WIDTH x HEIGHT" in pixels, e.g. 1280x720, each side 1 .. the largest window.
bool ParseSize(const std::string& text, int& width, int& height);

}  // namespace karvold_app
