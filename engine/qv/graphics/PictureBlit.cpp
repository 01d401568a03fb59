#include <qv/graphics/PictureBlit.h>

#include <SFML/OpenGL.hpp>
#include <SFML/Window/Context.hpp>

namespace qv {

namespace {

#ifndef GL_BGRA
#define GL_BGRA 0x80E1
#endif
#ifndef GL_READ_FRAMEBUFFER
#define GL_READ_FRAMEBUFFER 0x8CA8
#endif
#ifndef GL_DRAW_FRAMEBUFFER
#define GL_DRAW_FRAMEBUFFER 0x8CA9
#endif
#ifndef GL_READ_FRAMEBUFFER_BINDING
#define GL_READ_FRAMEBUFFER_BINDING 0x8CAA
#endif
#ifndef GL_DRAW_FRAMEBUFFER_BINDING
#define GL_DRAW_FRAMEBUFFER_BINDING 0x8CA6
#endif
#ifndef GL_COLOR_ATTACHMENT0
#define GL_COLOR_ATTACHMENT0 0x8CE0
#endif
#ifndef GL_FRAMEBUFFER_COMPLETE
#define GL_FRAMEBUFFER_COMPLETE 0x8CD5
#endif

// Taken from the driver at first use, the way the window's own drawing reaches it: the program
// links no OpenGL library of its own.
struct Functions {
    void (*bindTexture)(GLenum, GLuint) = nullptr;
    void (*texImage2D)(GLenum, GLint, GLint, GLsizei, GLsizei, GLint, GLenum, GLenum, const void*) = nullptr;
    void (*texSubImage2D)(GLenum, GLint, GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, const void*) = nullptr;
    void (*getIntegerv)(GLenum, GLint*) = nullptr;
    void (*genFramebuffers)(GLsizei, GLuint*) = nullptr;
    void (*deleteFramebuffers)(GLsizei, const GLuint*) = nullptr;
    void (*bindFramebuffer)(GLenum, GLuint) = nullptr;
    void (*framebufferTexture2D)(GLenum, GLenum, GLenum, GLuint, GLint) = nullptr;
    GLenum (*checkFramebufferStatus)(GLenum) = nullptr;
    void (*blitFramebuffer)(GLint, GLint, GLint, GLint, GLint, GLint, GLint, GLint, GLbitfield, GLenum) = nullptr;
    GLenum (*getError)() = nullptr;
};

Functions gl;

template <typename Function>
bool load(Function& function, const char* name) {
    function = reinterpret_cast<Function>(sf::Context::getFunction(name));
    return function != nullptr;
}

// The framebuffer bindings as they were, put back when the copy is done.
class SavedBindings {
public:
    SavedBindings() {
        gl.getIntegerv(GL_READ_FRAMEBUFFER_BINDING, &m_read);
        gl.getIntegerv(GL_TEXTURE_BINDING_2D, &m_texture);
    }
    ~SavedBindings() {
        gl.bindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(m_read));
        gl.bindTexture(GL_TEXTURE_2D, static_cast<GLuint>(m_texture));
    }
    SavedBindings(const SavedBindings&) = delete;
    SavedBindings& operator=(const SavedBindings&) = delete;

private:
    GLint m_read = 0;
    GLint m_texture = 0;
};

bool loadFunctions() {
    return load(gl.bindTexture, "glBindTexture") && load(gl.texImage2D, "glTexImage2D") &&
           load(gl.texSubImage2D, "glTexSubImage2D") && load(gl.getIntegerv, "glGetIntegerv") &&
           load(gl.genFramebuffers, "glGenFramebuffers") && load(gl.deleteFramebuffers, "glDeleteFramebuffers") &&
           load(gl.bindFramebuffer, "glBindFramebuffer") && load(gl.framebufferTexture2D, "glFramebufferTexture2D") &&
           load(gl.checkFramebufferStatus, "glCheckFramebufferStatus") &&
           load(gl.blitFramebuffer, "glBlitFramebuffer") && load(gl.getError, "glGetError");
}

// A framebuffer reading the texture, for one copy in the current context.
class ReadFramebuffer {
public:
    explicit ReadFramebuffer(GLuint texture) {
        gl.genFramebuffers(1, &m_name);
        gl.bindFramebuffer(GL_READ_FRAMEBUFFER, m_name);
        gl.framebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    }
    ~ReadFramebuffer() { gl.deleteFramebuffers(1, &m_name); }
    ReadFramebuffer(const ReadFramebuffer&) = delete;
    ReadFramebuffer& operator=(const ReadFramebuffer&) = delete;

    bool isComplete() const { return gl.checkFramebufferStatus(GL_READ_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE; }

private:
    GLuint m_name = 0;
};

} // namespace

bool PictureBlit::prepare(sf::Vector2u size) {
    if (!m_storage) {
        m_storage = std::make_unique<sf::Texture>();
    }
    if (m_laidOut && m_storage->getSize() == size) {
        return true;
    }
    m_laidOut = false;
    if (!m_storage->create(size.x, size.y)) {
        return false;
    }
    gl.bindTexture(GL_TEXTURE_2D, m_storage->getNativeHandle());
    // Unsized, so that the driver may store the bytes in their own order: asked for 8-bit red
    // first, the software rasteriser swaps every pixel on upload and shades the copy as a quad.
    gl.texImage2D(GL_TEXTURE_2D, 0, GL_RGBA, static_cast<GLsizei>(size.x), static_cast<GLsizei>(size.y), 0, GL_BGRA,
                  GL_UNSIGNED_BYTE, nullptr);
    m_laidOut = true;
    return true;
}

bool PictureBlit::draw(sf::RenderTarget& target, const std::uint8_t* pixels, sf::Vector2u size, sf::Vector2i corner) {
    if (!target.setActive(true)) {
        return false;
    }
    if (!m_tried) {
        m_tried = true;
        m_available = loadFunctions();
    }
    if (!m_available) {
        return false;
    }
    const SavedBindings saved;
    const bool fresh = !m_laidOut || !m_storage || m_storage->getSize() != size;
    if (!prepare(size) || (pixels == nullptr && fresh)) {
        return false;
    }
    gl.bindTexture(GL_TEXTURE_2D, m_storage->getNativeHandle());
    if (pixels != nullptr) {
        gl.texSubImage2D(GL_TEXTURE_2D, 0, 0, 0, static_cast<GLsizei>(size.x), static_cast<GLsizei>(size.y), GL_BGRA,
                         GL_UNSIGNED_BYTE, pixels);
    }
    const ReadFramebuffer source(m_storage->getNativeHandle());
    if (!source.isComplete()) {
        m_available = false;
        return false;
    }
    // The texture holds the picture's top row first, at the bottom of its framebuffer as the
    // library counts rows (upwards); the target's top row is its highest.
    const GLint width = static_cast<GLint>(size.x);
    const GLint height = static_cast<GLint>(size.y);
    const GLint targetHeight = static_cast<GLint>(target.getSize().y);
    const GLint top = targetHeight - corner.y;
    // Errors left by earlier calls are not the copy's.
    for (int pending = 0; pending < 16 && gl.getError() != GL_NO_ERROR; ++pending) {
    }
    gl.blitFramebuffer(0, 0, width, height, corner.x, top, corner.x + width, top - height, GL_COLOR_BUFFER_BIT,
                       GL_NEAREST);
    // A buffer the copy cannot reach (one of several samples a pixel, say) refuses it; the quad
    // then draws the picture instead, from now on.
    if (gl.getError() != GL_NO_ERROR) {
        m_available = false;
        return false;
    }
    return true;
}

} // namespace qv
