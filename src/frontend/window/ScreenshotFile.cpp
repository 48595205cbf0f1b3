/*
 * Saves a screen state as a numbered PNG by claiming the first free name in the directory and then
 * writing the rendered picture to that file.
 */
#include "frontend/window/private/ScreenshotFile.h"

#include "frontend/system/Folder.h"
#include "machine/ScreenImage.h"
#include "media/png/PngFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace ttt3d::window {

namespace {

constexpr int lastNumber = 99999;

// Claims the name by creating the file, so that a name found free cannot be taken by another
// run between the look and the write.
bool claimFreeName(const std::string& directory, std::string& path) {
    for (int number = 1; number <= lastNumber; ++number) {
        char name[32];
        // Four digits are the least, not the most: 7 gives ttt3d-0007.png and 12345 gives
        // ttt3d-12345.png.
        std::snprintf(name, sizeof name, "ttt3d-%04d.png", number);
        path = directory.empty() ? std::string(name) : directory + "/" + name;
        if (std::FILE* claimed = frontend::createNewFile(path)) {
            std::fclose(claimed);
            return true;
        }
        // Kept at once, before building the message can change errno. Only a taken name is worth
        // trying the next number for.
        const int error = errno;
        if (error != EEXIST) {
            path = "cannot save the screen as " + path + ": " + std::strerror(error);
            return false;
        }
    }
    path = "cannot save the screen: every name up to ttt3d-99999.png is taken";
    return false;
}

} // namespace

// On success path holds the file's name, on failure the message to show instead.
bool saveScreenshot(const machine::ScreenState& screen, const std::string& directory,
                    std::string& path) {
    machine::RgbImage image;
    machine::renderScreen(screen, image);
    if (!claimFreeName(directory, path)) {
        return false;
    }
    if (!png::writePng(path, image)) {
        const std::string failed = path;
        // Otherwise the claimed file would stay behind and use up its number.
        frontend::removeFile(failed);
        path = "cannot write the screen to " + failed;
        return false;
    }
    return true;
}

} // namespace ttt3d::window
