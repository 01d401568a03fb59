/*
 * Lists a directory's input files and reads one whole into memory; binary mode keeps CRLF and NUL
 * bytes as they are on disk.
 */
#include "FuzzInputs.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

std::vector<std::uint8_t> FuzzInputs::bytesOf(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::vector<fs::path> FuzzInputs::filesIn(const fs::path& directory) {
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(directory)) {
        if (entry.is_regular_file() && entry.path().filename().string().front() != '.') {
            files.push_back(entry.path());
        }
    }
    // directory_iterator promises no order, so sorting keeps replays in the same order on every
    // run.
    std::sort(files.begin(), files.end());
    return files;
}
