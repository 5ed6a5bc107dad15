// Usage: save_seeds FOLDER < SCRIPT
// Runs a script in which `seed(x)` writes the saved form of `x` to a new file in FOLDER.

#include <filesystem>
#include <fstream>
#include <iostream>

#include "host/Functions.h"
#include "host/ModelLibrary.h"
#include "tessal/Interpreter.h"
#include "toolbox/Serialization.h"

int main(int argc, char** argv) {
    using tessal::command::Interpreter;
    if (argc != 2) return EXIT_FAILURE;
    const std::filesystem::path folder = argv[1];
    const tessal::ModelLibrary library;
    tessal::defineFunction("seed", [folder, count = 0](int, std::span<const kxArray> inputs) mutable {
        const kxArray saved = kxSerialize(inputs[0]);
        std::ofstream(folder / std::to_string(++count), std::ios::binary)
            .write(reinterpret_cast<const char*>(saved.bytes().data()), std::ssize(saved.bytes()));
        return std::vector<kxArray>();
    });
    Interpreter interpreter("seeds", Interpreter::OnError::Stop, std::cerr);
    for (std::string line; std::getline(std::cin, line);) {
        if (!interpreter.runLine(line)) return EXIT_FAILURE;
    }
}
