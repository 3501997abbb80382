#pragma once

namespace vellum::app {

// "vellumbox --help" and "vellumbox --version": with either as the only word, prints its text on
// stdout and returns true, and the window is not started. Any other command line returns false
// and is read by the window as always.
bool PrintInfoWord(int argc, char** argv);

} // namespace vellum::app
