#pragma once

#include <iostream>
#include <new>
#include <stdexcept>

namespace karvold_app {

// Runs `body` and answers what it returns; whatever it throws is told on standard error after the program's name
// ("karvold: ...") and answered with `failed`, so that no failure ends the program in an abort.
template <typename Body>
int ReportFailures(const char* program, Body&& body, int failed = 1) {
    try {
        return body();
    } catch (const std::bad_alloc&) {
        std::cerr << program << ": out of memory\n";
    } catch (const std::exception& e) {
        std::cerr << program << ": " << e.what() << '\n';
    } catch (...) {
        std::cerr << program << ": an unknown error ended the run\n";
    }
    return failed;
}

}  // namespace karvold_app
