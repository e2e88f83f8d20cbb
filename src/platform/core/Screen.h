#pragma once

namespace engine {

// The game's screen: the current resolution in pixels (origin bottom-left, y up) and the frame
// rate the game asks for. Headless and in the window the device is a 1080 x 1920 portrait phone;
// the browser front end reports its canvas size.
class Screen {
public:
    int width() const { return width_; }
    int height() const { return height_; }
    int deviceWidth() const { return deviceWidth_; }
    int deviceHeight() const { return deviceHeight_; }

    // Changes the size the game renders at and reports. Non-positive sizes are ignored.
    void requestResolution(int width, int height) {
        if (width <= 0 || height <= 0) return;
        width_ = width;
        height_ = height;
    }
    // The front end reports the device (display or canvas) size; the resolution follows it.
    void setDeviceSize(int width, int height) {
        if (width <= 0 || height <= 0) return;
        deviceWidth_ = width_ = width;
        deviceHeight_ = height_ = height;
    }

    // -1: no request (the front end's own pace).
    int targetFrameRate() const { return targetFrameRate_; }
    void setTargetFrameRate(int framesPerSecond) { targetFrameRate_ = framesPerSecond; }

private:
    int width_ = 1080;
    int height_ = 1920;
    int deviceWidth_ = 1080;
    int deviceHeight_ = 1920;
    int targetFrameRate_ = -1;
};

}  // namespace engine
