// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <vector>

// The slide show's own timings for glimora-bench, in the real show window.
namespace benchshow {

// Frames per second of a fade between two photographs in the full-screen show on the display
// the program runs on (an X server, for figures that mean something), beside the paint of one
// picture alone. Args: [--ms N].
int Fade(const std::vector<std::string>& args, char* program);

// Resident memory of a looped automatic show over many steps, driven by a scripted clock, with
// real reads and paints. Args: [STEPS] [--fade N].
int Kiosk(const std::vector<std::string>& args, char* program);

}  // namespace benchshow
