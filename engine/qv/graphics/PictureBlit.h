#pragma once

#include <cstdint>
#include <memory>

#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/System/Vector2.hpp>

namespace qv {

/// Hands a picture composed on the processor to a render target by copying it, texel for pixel,
/// into the target's buffer (a framebuffer blit) rather than by drawing a textured quad: the
/// software rasteriser then copies rows instead of shading every pixel. The picture is kept in the
/// order of blue, green, red and alpha bytes, which the rasteriser's window buffers use, so that
/// the copy converts nothing. Unavailable (no framebuffer objects) it says so, and the caller draws
/// the quad instead.
class PictureBlit {
public:
    /// Copies the pixels (rows top first, blue, green, red, alpha) to the target's buffer with their
    /// top-left corner on the target's pixel; null pixels copy those handed over last again. False,
    /// with nothing drawn, when it cannot.
    bool draw(sf::RenderTarget& target, const std::uint8_t* pixels, sf::Vector2u size, sf::Vector2i corner);

private:
    bool prepare(sf::Vector2u size);

    bool m_tried = false;
    bool m_available = false;
    /// The library's texture, whose storage is laid out anew in the window's byte order; it keeps
    /// the texture's lifetime in every context. Framebuffers are not shared between contexts, so
    /// each copy reads through one made for it.
    std::unique_ptr<sf::Texture> m_storage;
    bool m_laidOut = false;
};

} // namespace qv
