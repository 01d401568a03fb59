#pragma once

#include <vector>

#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>

namespace qv {

/// Where a picture of a fixed size goes on the desktop and inside a window of any size.
class WindowFit {
public:
    /// Room kept around the window for the frame a window manager adds (title bar, borders).
    static constexpr int frameAllowanceWidth = 16;
    static constexpr int frameAllowanceHeight = 48;

    /// The longest side of a starting picture: a window this size is still drawn at full speed,
    /// while a huge screen or a bogus work area would ask for a picture of gigabytes.
    static constexpr int maxStartSide = 4096;
    /// The longest side of a screen the window may cover: an 8K screen's. A larger one would give
    /// the window a buffer of a gigabyte to clear and show every frame, however small the picture.
    static constexpr int maxFullscreenSide = 8192;

    /// The scale the window starts at: the largest whole number whose window (with its frame) fits
    /// the work area and keeps both sides within maxStartSide, or, when even 1 does not fit, the
    /// largest fraction that does.
    static float startScale(sf::Vector2i picture, sf::IntRect workArea);
    /// The window's starting size and position: the picture at the starting scale, centred in the
    /// work area with room for the frame, never outside it.
    static sf::IntRect startRect(sf::Vector2i picture, sf::IntRect workArea);
    /// The starting window of a grid (cells, its own picture): the picture drawn as CellFit chooses
    /// for the work area less the frame, within maxStartSide, centred as startRect centres; where
    /// no cell fits, startRect's.
    static sf::IntRect startRect(sf::Vector2i cells, sf::Vector2i picture, sf::IntRect workArea);
    /// The part of a window the picture fills when scaled uniformly to fit it, centred: the margins
    /// left over (letterbox) are on two opposite sides. Corners are whole pixels.
    static sf::FloatRect letterbox(sf::Vector2i picture, sf::Vector2u window);
    /// The same for a window covering a screen: the largest whole scale that fits, so that every
    /// cell keeps the same number of pixels, or the largest fraction where not even 1 does.
    static sf::FloatRect wholeScaleLetterbox(sf::Vector2i picture, sf::Vector2u window);
    /// The screen a window is on: the one holding most of it, else the one nearest to its centre
    /// (a window pushed off every screen). An empty rectangle when there are no screens.
    static sf::IntRect screenHolding(sf::IntRect window, const std::vector<sf::IntRect>& screens);
    /// Whether a window may cover the screen (no side beyond maxFullscreenSide).
    static bool mayCover(sf::IntRect screen);

private:
    /// A window of this size centred in the work area with room for the frame, never outside it.
    static sf::IntRect centredIn(sf::Vector2i size, sf::IntRect workArea);
};

} // namespace qv
