/*
 * Works out window and picture rectangles from sizes passed in, keeping no state between calls. A
 * starting window gets its size from startScale or from CellFit, and centredIn then places it in
 * the work area. Inside an existing window, letterbox finds the uniform fit, and
 * wholeScaleLetterbox cuts that down to a whole scale.
 */
#include <qv/graphics/WindowFit.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <qv/graphics/CellFit.h>

namespace qv {

namespace {

// The product is taken in 64 bits, as the area of two huge rectangles can exceed an int.
// Rectangles that merely touch count as 0.
std::int64_t overlapArea(const sf::IntRect& a, const sf::IntRect& b) {
    sf::IntRect common;
    return a.intersects(b, common) ? static_cast<std::int64_t>(common.width) * common.height : 0;
}

// Squared distance between the centres, in doubled coordinates to stay whole.
std::int64_t centreDistance(const sf::IntRect& a, const sf::IntRect& b) {
    // Doubled, a centre is 2 * left + width: left 0 and width 5 give 5 for 2.5. The result is four
    // times the true square, which does not matter for comparing.
    const std::int64_t dx =
        (2 * static_cast<std::int64_t>(a.left) + a.width) - (2 * static_cast<std::int64_t>(b.left) + b.width);
    const std::int64_t dy =
        (2 * static_cast<std::int64_t>(a.top) + a.height) - (2 * static_cast<std::int64_t>(b.top) + b.height);
    return dx * dx + dy * dy;
}

} // namespace

float WindowFit::startScale(sf::Vector2i picture, sf::IntRect workArea) {
    if (picture.x <= 0 || picture.y <= 0) {
        return 1.0f;
    }
    const float screenRoom =
        std::min(static_cast<float>(workArea.width - frameAllowanceWidth) / static_cast<float>(picture.x),
                 static_cast<float>(workArea.height - frameAllowanceHeight) / static_cast<float>(picture.y));
    const float drawingRoom = static_cast<float>(maxStartSide) / static_cast<float>(std::max(picture.x, picture.y));
    const float room = std::min(screenRoom, drawingRoom);
    // A 640x480 picture in a 1920x1080 work area has room for min(1904 / 640, 1032 / 480) = 2.15,
    // so it starts at 2.
    if (room >= 1.0f) {
        return std::floor(room);
    }
    // A desktop too small for any useful picture still gets one, if only a smudge.
    constexpr float smallest = 0.1f;
    // A work area smaller than the frame allowance makes the room zero or negative; this keeps the
    // scale above zero.
    return std::max(room, smallest);
}

sf::IntRect WindowFit::startRect(sf::Vector2i picture, sf::IntRect workArea) {
    const double scale = startScale(picture, workArea);
    // Rounding down keeps a fractional window inside the room it was measured for; the small
    // allowance keeps a side the scale was measured on from losing a pixel to float rounding.
    constexpr double rounding = 1e-3;
    // At least one pixel a side: a side of 5 at scale 0.1 would round down to 0.
    const int width = std::max(1, static_cast<int>(std::floor(picture.x * scale + rounding)));
    const int height = std::max(1, static_cast<int>(std::floor(picture.y * scale + rounding)));
    return centredIn(sf::Vector2i(width, height), workArea);
}

sf::IntRect WindowFit::startRect(sf::Vector2i cells, sf::Vector2i picture, sf::IntRect workArea) {
    const sf::Vector2i room(workArea.width - frameAllowanceWidth, workArea.height - frameAllowanceHeight);
    const CellChoice choice = CellFit::choose(cells, picture, room, maxStartSide);
    return choice.fits() ? centredIn(choice.pixels(cells, picture), workArea) : startRect(picture, workArea);
}

sf::IntRect WindowFit::centredIn(sf::Vector2i size, sf::IntRect workArea) {
    // Half the space left beside window and frame: 1280 wide in 1920 gives (1920 - 1280 - 16) / 2
    // = 312. A window too large for the area starts at its corner instead of at a negative offset.
    const int left = workArea.left + std::max(0, (workArea.width - size.x - frameAllowanceWidth) / 2);
    const int top = workArea.top + std::max(0, (workArea.height - size.y - frameAllowanceHeight) / 2);
    return sf::IntRect(left, top, size.x, size.y);
}

sf::FloatRect WindowFit::letterbox(sf::Vector2i picture, sf::Vector2u window) {
    // An empty picture or window has no scale; returning here also avoids dividing by zero.
    if (picture.x <= 0 || picture.y <= 0 || window.x == 0 || window.y == 0) {
        return sf::FloatRect(0.0f, 0.0f, static_cast<float>(window.x), static_cast<float>(window.y));
    }
    const float windowWidth = static_cast<float>(window.x);
    const float windowHeight = static_cast<float>(window.y);
    const float scale = std::min(windowWidth / static_cast<float>(picture.x), windowHeight / static_cast<float>(picture.y));
    const float width = static_cast<float>(picture.x) * scale;
    const float height = static_cast<float>(picture.y) * scale;
    // 640x480 in a 1000x600 window scales by 1.25 to 800x600 at (100, 0). The corner is floored,
    // but the size may stay fractional.
    return sf::FloatRect(std::floor((windowWidth - width) / 2.0f), std::floor((windowHeight - height) / 2.0f), width,
                         height);
}

sf::FloatRect WindowFit::wholeScaleLetterbox(sf::Vector2i picture, sf::Vector2u window) {
    const sf::FloatRect fitted = letterbox(picture, window);
    // Below scale 1 the fractional fit is kept, as flooring it would give a picture of no size.
    if (picture.x <= 0 || picture.y <= 0 || fitted.width < static_cast<float>(picture.x)) {
        return fitted;
    }
    // The allowance keeps an exact fit (a screen of exactly 2 pictures) from rounding down to 1.
    const float scale = std::floor(fitted.width / static_cast<float>(picture.x) + 1e-4f);
    // In 1920x1080, a 640x480 picture fits at 2.25, which becomes 2: 1280x960 at (320, 60).
    const float width = static_cast<float>(picture.x) * scale;
    const float height = static_cast<float>(picture.y) * scale;
    return sf::FloatRect(std::floor((static_cast<float>(window.x) - width) / 2.0f),
                         std::floor((static_cast<float>(window.y) - height) / 2.0f), width, height);
}

sf::IntRect WindowFit::screenHolding(sf::IntRect window, const std::vector<sf::IntRect>& screens) {
    const sf::IntRect* best = nullptr;
    for (const sf::IntRect& screen : screens) {
        if (best == nullptr) {
            best = &screen;
            continue;
        }
        const std::int64_t overlap = overlapArea(window, screen);
        const std::int64_t bestOverlap = overlapArea(window, *best);
        // Distance decides between equal overlaps, such as 0 on every screen. Both comparisons are
        // strict, so the earlier screen wins a full tie.
        if (overlap > bestOverlap ||
            (overlap == bestOverlap && centreDistance(window, screen) < centreDistance(window, *best))) {
            best = &screen;
        }
    }
    return best != nullptr ? *best : sf::IntRect();
}

bool WindowFit::mayCover(sf::IntRect screen) {
    return screen.width <= maxFullscreenSide && screen.height <= maxFullscreenSide;
}

} // namespace qv
