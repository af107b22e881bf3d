#include <CLI/CLI.hpp>

#include <iostream>

#ifndef KARVOLD_VERSION
#define KARVOLD_VERSION "0.0.0"
#endif

int main(int argc, char** argv) {
    CLI::App app{"Karvold: a castle-siege battle game. Pick a unit type, hold a finger on the field, take the castle."};
    app.set_version_flag("--version", std::string("karvold ") + KARVOLD_VERSION);

    CLI11_PARSE(app, argc, argv);

    if (argc == 1) {
        std::cout << "karvold " << KARVOLD_VERSION << "\n\n" << app.help();
    }
    return 0;
}
