#pragma once
#include <algorithm>
#include <cmath>

namespace engine {

// The game's screen: the current resolution in pixels (origin bottom-left, y up) and the frame
// rate the game asks for. Headless and in the window the device is a 1080 x 1920 portrait phone;
// the browser front end reports its canvas at the same pixel density (see CanvasGeometry).
//
// A resolution request is kept as a fraction of the device size: when the device size changes
// (a rotated phone, a browser's address bar sliding away) the resolution becomes the same
// fraction of the new size, so a game that asked for half keeps half.
class Screen {
public:
    // The reference phone: the device headless and in the window, and the area the browser's
    // canvas is scaled to fit.
    static constexpr int kReferenceWidth = 1080;
    static constexpr int kReferenceHeight = 1920;

    int width() const { return width_; }
    int height() const { return height_; }
    int deviceWidth() const { return deviceWidth_; }
    int deviceHeight() const { return deviceHeight_; }

    // Changes the size the game renders at and reports. Non-positive sizes are ignored.
    void requestResolution(int width, int height) {
        if (width <= 0 || height <= 0) return;
        width_ = width;
        height_ = height;
        requestedFraction_[0] = static_cast<double>(width) / deviceWidth_;
        requestedFraction_[1] = static_cast<double>(height) / deviceHeight_;
    }
    // The front end reports the device (display or canvas) size; the resolution follows it, at the
    // fraction of it last requested (the whole of it when nothing was requested). Non-positive
    // sizes are ignored.
    void setDeviceSize(int width, int height) {
        if (width <= 0 || height <= 0) return;
        deviceWidth_ = width;
        deviceHeight_ = height;
        width_ = scaled(width, requestedFraction_[0]);
        height_ = scaled(height, requestedFraction_[1]);
        setSafeAreaInsets(safeArea_);  // bounded by the new size
    }

    // What a notch, rounded corners or the system's bars cover at each edge, in device pixels:
    // the front end reports them (the browser's env(safe-area-inset-*)); none headless and in the
    // window. Each is kept within [0, half the device's side].
    struct Insets {
        float top = 0.0f;
        float right = 0.0f;
        float bottom = 0.0f;
        float left = 0.0f;
        bool operator==(const Insets&) const = default;
    };
    void setSafeAreaInsets(Insets insets) {
        const auto bounded = [](float inset, int side) {
            return std::isfinite(inset) ? std::clamp(inset, 0.0f, static_cast<float>(side) * 0.5f) : 0.0f;
        };
        safeArea_ = {bounded(insets.top, deviceHeight_), bounded(insets.right, deviceWidth_),
                     bounded(insets.bottom, deviceHeight_), bounded(insets.left, deviceWidth_)};
    }
    const Insets& safeAreaInsets() const { return safeArea_; }
    // The same insets in pixels of the current resolution.
    Insets safeAreaInsetsAtResolution() const {
        const float x = static_cast<float>(width_) / static_cast<float>(deviceWidth_);
        const float y = static_cast<float>(height_) / static_cast<float>(deviceHeight_);
        return {safeArea_.top * y, safeArea_.right * x, safeArea_.bottom * y, safeArea_.left * x};
    }

    // -1: no request (the front end's own pace).
    int targetFrameRate() const { return targetFrameRate_; }
    void setTargetFrameRate(int framesPerSecond) { targetFrameRate_ = framesPerSecond; }

private:
    // At least one pixel; a fraction that would overflow an int gives the largest one.
    static int scaled(int size, double fraction) {
        const double pixels = std::round(static_cast<double>(size) * fraction);
        return static_cast<int>(std::clamp(pixels, 1.0, 2147483647.0));
    }

    Insets safeArea_;
    int width_ = kReferenceWidth;
    int height_ = kReferenceHeight;
    int deviceWidth_ = kReferenceWidth;
    int deviceHeight_ = kReferenceHeight;
    double requestedFraction_[2] = {1.0, 1.0};
    int targetFrameRate_ = -1;
};

}  // namespace engine
