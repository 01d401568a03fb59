// Bounce: a first look at the engine. Letters fly around the window, turn back at its edges and
// off each other; two view objects in the corners count the meetings and the seconds left. It
// ends by itself after ten seconds, or at once on Q or Escape.
//
// What it shows: objects (they join the world when made and the world deletes them), events
// (the step, the keyboard, collisions, and a view event of our own), and view objects.
//
//   bounce [FONT_FILE]      (the font defaults to Debian's Inconsolata, package fonts-inconsolata)
#include <cstdlib>
#include <iostream>
#include <string>

#include <qv/core/LogManager.h>
#include <qv/graphics/GraphicsManager.h>
#include <qv/loop/GameManager.h>
#include <qv/resources/ColorCode.h>
#include <qv/world/EventCollision.h>
#include <qv/world/EventKeyboard.h>
#include <qv/world/EventView.h>
#include <qv/world/Object.h>
#include <qv/world/ViewObject.h>
#include <qv/world/WorldManager.h>

namespace {

// The grid: 60 columns by 20 rows of 7 x 15 pixel cells.
constexpr int columns = 60;
constexpr int rows = 20;
constexpr int stepsPerSecond = 30; // the game loop steps every 33 ms
constexpr int runSeconds = 10;

// View objects hear view events by their label: these two are ours.
const char* const meetingsLabel = "Meetings";
const char* const secondsLabel = "Seconds left";

// A letter that moves on its own. The world moves it by its velocity (cells per step) every
// step; it only has to turn back at the edges and when it meets another letter.
class Ball : public qv::Object {
public:
    Ball(char glyph, int color, qv::Position start, float velocityX, float velocityY)
        : m_glyph(glyph), m_color(color) {
        setTypeName("Ball");
        setPosition(start);
        setVelocityX(velocityX);
        setVelocityY(velocityY);
        // Blocking: the world refuses a move into another blocking object and tells both.
        setCollisionKind(qv::CollisionKind::blocking);
        subscribe(qv::stepEventType); // the step event arrives once per game loop
    }

    int handleEvent(const qv::Event& event) override {
        if (event.getTypeName() == qv::stepEventType) {
            turnAtEdges();
            return 1;
        }
        if (event.getTypeName() == qv::collisionEventType) {
            // Collisions need no subscription: the world tells the two objects that met.
            const auto& collision = static_cast<const qv::EventCollision&>(event);
            setVelocityX(-getVelocityX());
            setVelocityY(-getVelocityY());
            if (collision.getMover() == this) { // count each meeting once, from the mover's side
                qv::WorldManager::getInstance().broadcastEvent(qv::EventView(meetingsLabel, 1, true));
            }
            return 1;
        }
        return 0; // an event we do not use
    }

    // Without a sprite, an object draws itself: one character at its cell.
    void draw() override {
        const qv::Position at = getPosition();
        qv::GraphicsManager::getInstance().drawGlyph(at.x, at.y, m_glyph, m_color);
    }

private:
    // Turns back before leaving the grid (the top row belongs to the counters).
    void turnAtEdges() {
        const qv::Position at = getPosition();
        if ((at.x <= 0 && getVelocityX() < 0) || (at.x >= columns - 1 && getVelocityX() > 0)) {
            setVelocityX(-getVelocityX());
        }
        if ((at.y <= 2 && getVelocityY() < 0) || (at.y >= rows - 1 && getVelocityY() > 0)) {
            setVelocityY(-getVelocityY());
        }
    }

    char m_glyph;
    int m_color;
};

// Ends the game: after runSeconds, or when the player presses Q or Escape. It is an object too,
// drawing nothing, only hearing the step and the keyboard.
class Timer : public qv::Object {
public:
    Timer() {
        setTypeName("Timer");
        setCollisionKind(qv::CollisionKind::intangible); // never collides
        subscribe(qv::stepEventType);
        subscribe(qv::keyboardEventType);
    }

    int handleEvent(const qv::Event& event) override {
        if (event.getTypeName() == qv::stepEventType) {
            ++m_steps;
            if (m_steps % stepsPerSecond == 0) { // once a second: one second fewer on the screen
                qv::WorldManager::getInstance().broadcastEvent(qv::EventView(secondsLabel, -1, true));
            }
            if (m_steps >= runSeconds * stepsPerSecond) {
                qv::GameManager::getInstance().setGameOver(); // run() returns after this step
            }
            return 1;
        }
        if (event.getTypeName() == qv::keyboardEventType) {
            const auto& key = static_cast<const qv::EventKeyboard&>(event);
            const bool quitKey = key.getKey() == qv::Key::q || key.getKey() == qv::Key::escape;
            if (quitKey && key.getAction() == qv::KeyAction::pressed) {
                qv::GameManager::getInstance().setGameOver();
                return 1;
            }
        }
        return 0;
    }

private:
    int m_steps = 0;
};

// A view object: a labelled number that stays put on the screen.
void addCounter(const char* label, int value, qv::ViewLocation where, qv::ColorCode color) {
    qv::ViewObject* counter = new qv::ViewObject; // the world owns it from here on
    counter->setLabel(label);
    counter->setValue(value);
    counter->setLocation(where);
    counter->setColor(color);
}

void populateWorld() {
    // Glyph, colour, starting cell, velocity: less than one cell per step moves every few steps.
    new Ball('A', qv::RED, qv::Position(5, 5), 0.5f, 0.25f);
    new Ball('B', qv::GREEN, qv::Position(20, 10), -0.4f, 0.3f);
    new Ball('C', qv::BLUE, qv::Position(40, 15), 0.3f, -0.5f);
    new Ball('D', qv::MAGENTA, qv::Position(50, 4), -0.6f, 0.2f);
    new Ball('E', qv::BLACK, qv::Position(30, 6), 0.2f, 0.6f);
    new Timer;
    addCounter(meetingsLabel, 0, qv::ViewLocation::topLeft, qv::BLUE);
    addCounter(secondsLabel, runSeconds, qv::ViewLocation::topRight, qv::RED);
}

} // namespace

int main(int argc, char** argv) {
    const std::string font = argc > 1 ? argv[1] : "/usr/share/fonts/truetype/inconsolata/Inconsolata.otf";

    // Everything is set before the engine starts: where the log goes, the window's title, the font,
    // the grid's size.
    qv::LogManager::getInstance().setFileName("bounce.log");
    qv::GraphicsManager& graphics = qv::GraphicsManager::getInstance();
    graphics.setWindowTitle("Bounce");
    graphics.setFontFile(font);
    graphics.setColumns(columns);
    graphics.setRows(rows);
    graphics.setWidthPixels(columns * 7);
    graphics.setHeightPixels(rows * 15);

    // Starting the game manager starts the others (log, world, graphics, input, resources) and
    // opens the window; the world takes the grid's size.
    qv::GameManager& game = qv::GameManager::getInstance();
    if (game.startUp() != 0) {
        std::cerr << "bounce: cannot start: " << game.getStartFailure() << std::endl;
        return EXIT_FAILURE;
    }
    graphics.setBackgroundColor(qv::toSfmlColor(qv::WHITE));

    populateWorld();
    game.run();      // steps until something calls setGameOver()
    game.shutDown(); // deletes every object left in the world and closes the window
    std::cout << "bounce: done" << std::endl;
    return EXIT_SUCCESS;
}
