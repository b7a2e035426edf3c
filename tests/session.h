// Runs the dialogue in-process on bytes in memory and collects what it showed
// and wrote.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "scratch_directory.h"
#include "volume/volume.h"

struct SessionResult {
    std::string output;
    std::string error;
    int status = -1;
    std::optional<std::string> file;  // OUTPUT.83P, where the run left one
    std::vector<std::string> output_at_each_read;
    int output_writes = 0;
};

// Each read returns the next piece, as a console returns each typed line.
SessionResult run_session(const std::vector<std::string>& pieces, const ScratchDirectory& directory);
// Feeds input in pieces of at most chunk bytes.
SessionResult run_session(const std::string& input, std::size_t chunk, const ScratchDirectory& directory);
SessionResult run_session(const std::string& input, std::size_t chunk = SIZE_MAX);

// The volume the dialogue collects from input, without writing a file.
volume::Volume collected_volume(const std::string& input);
