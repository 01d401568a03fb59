// Catch: a short game. A menu first; then stars fall and the basket at the bottom catches them,
// with a chirp each time. Left and Right move the basket; leave the keys alone and it plays by
// itself. The menu starts the game after three seconds (or on Enter), the game ends after fifteen
// seconds, and Q or Escape quits at any time.
//
// What it shows beyond the bounce example: sprites read from files, a sound, several screens (a
// menu object that makes way for the game's objects), and objects that delete themselves.
//
//   catch [DATA_FOLDER [FONT_FILE]]   (DATA_FOLDER holds the sprites and the sound)
#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <string>

#include <qv/core/LogManager.h>
#include <qv/graphics/GraphicsManager.h>
#include <qv/loop/GameManager.h>
#include <qv/resources/ColorCode.h>
#include <qv/resources/ResourceManager.h>
#include <qv/resources/Sound.h>
#include <qv/world/EventCollision.h>
#include <qv/world/EventKeyboard.h>
#include <qv/world/EventView.h>
#include <qv/world/Object.h>
#include <qv/world/ViewObject.h>
#include <qv/world/WorldManager.h>

#ifndef CATCH_DATA_DIR
#define CATCH_DATA_DIR "data" // the build names the folder beside this file
#endif

namespace {

constexpr int columns = 40;
constexpr int rows = 24;
constexpr int stepsPerSecond = 30;
const char* const scoreLabel = "Stars";
qv::ViewObject* scoreBoard = nullptr; // the world owns it; kept to tell the score at the end

bool isPress(const qv::Event& event, qv::Key key) {
    if (event.getTypeName() != qv::keyboardEventType) {
        return false;
    }
    const auto& keyboard = static_cast<const qv::EventKeyboard&>(event);
    return keyboard.getKey() == key && keyboard.getAction() == qv::KeyAction::pressed;
}

bool isQuit(const qv::Event& event) {
    return isPress(event, qv::Key::q) || isPress(event, qv::Key::escape);
}

// A falling star. Passable: it never stops the basket, but both still hear when they meet.
class Star : public qv::Object {
public:
    explicit Star(int column) {
        setTypeName("Star");
        setSprite(qv::ResourceManager::getInstance().findSprite("star")); // loaded in main()
        setFrameDelay(5); // the sprite's two frames take turns every five steps
        setCollisionKind(qv::CollisionKind::passable);
        setPosition(qv::Position(column, 2));
        setVelocityY(0.25f); // a cell every four steps
        subscribe(qv::stepEventType);
    }

    int handleEvent(const qv::Event& event) override {
        if (event.getTypeName() == qv::stepEventType && getPosition().y >= rows - 1) {
            qv::WorldManager::getInstance().scheduleDeletion(this); // missed: gone at the step's end
            return 1;
        }
        if (event.getTypeName() == qv::collisionEventType && !m_caught) {
            const auto& collision = static_cast<const qv::EventCollision&>(event);
            const qv::Object* other =
                collision.getMover() == this ? collision.getOther() : collision.getMover();
            if (other->getTypeName() == "Basket") {
                m_caught = true; // the same meeting may be told twice in a step
                qv::ResourceManager::getInstance().findSound("chirp")->play();
                qv::WorldManager::getInstance().broadcastEvent(qv::EventView(scoreLabel, 1, true));
                qv::WorldManager::getInstance().scheduleDeletion(this);
            }
            return 1;
        }
        return 0;
    }

private:
    bool m_caught = false;
};

// The player's basket: moved by the arrow keys, or, while they rest, toward the lowest star.
class Basket : public qv::Object {
public:
    Basket() {
        setTypeName("Basket");
        setSprite(qv::ResourceManager::getInstance().findSprite("basket"));
        setPosition(qv::Position(columns / 2, rows - 2));
        subscribe(qv::stepEventType);
        subscribe(qv::keyboardEventType);
    }

    int handleEvent(const qv::Event& event) override {
        if (isPress(event, qv::Key::left) || isPress(event, qv::Key::right)) {
            moveBy(isPress(event, qv::Key::left) ? -2 : 2);
            m_restingSteps = 0;
            return 1;
        }
        if (event.getTypeName() == qv::stepEventType && ++m_restingSteps > stepsPerSecond) {
            followLowestStar();
            return 1;
        }
        return 0;
    }

private:
    void moveBy(int cells) {
        const qv::Position at = getPosition();
        const int x = std::max(2, std::min(columns - 3, at.x + cells));
        // tryMove tests the new place for collisions (and tells the objects it meets).
        qv::WorldManager::getInstance().tryMove(this, qv::Position(x, at.y));
    }

    void followLowestStar() {
        const qv::Object* lowest = nullptr;
        for (qv::Object* object : qv::WorldManager::getInstance().allObjects()) {
            if (object->getTypeName() == "Star" &&
                (!lowest || object->getPosition().y > lowest->getPosition().y)) {
                lowest = object;
            }
        }
        if (lowest != nullptr && lowest->getPosition().x != getPosition().x) {
            moveBy(lowest->getPosition().x < getPosition().x ? -1 : 1);
        }
    }

    int m_restingSteps = 0;
};

// Drops a star now and then and ends the game when time is up.
class Sky : public qv::Object {
public:
    Sky() {
        setTypeName("Sky");
        setCollisionKind(qv::CollisionKind::intangible);
        subscribe(qv::stepEventType);
        subscribe(qv::keyboardEventType);
    }

    int handleEvent(const qv::Event& event) override {
        if (isQuit(event)) {
            qv::GameManager::getInstance().setGameOver();
            return 1;
        }
        if (event.getTypeName() != qv::stepEventType) {
            return 0;
        }
        ++m_steps;
        if (m_steps % 20 == 0) {
            // The same columns every game: a small recipe of our own instead of a random number.
            new Star(3 + (m_steps * 7) % (columns - 6));
        }
        if (m_steps >= 15 * stepsPerSecond) {
            qv::GameManager::getInstance().setGameOver();
        }
        return 1;
    }

private:
    int m_steps = 0;
};

// Starts the game proper: the menu's work is done once these exist.
void startPlaying() {
    new Basket;
    new Sky;
    scoreBoard = new qv::ViewObject;
    scoreBoard->setLabel(scoreLabel);
    scoreBoard->setLocation(qv::ViewLocation::topLeft);
    scoreBoard->setColor(qv::BLUE);
}

// The menu: text drawn every step until Enter or three seconds pass, then it makes way.
class Menu : public qv::Object {
public:
    Menu() {
        setTypeName("Menu");
        setCollisionKind(qv::CollisionKind::intangible);
        subscribe(qv::stepEventType);
        subscribe(qv::keyboardEventType);
    }

    int handleEvent(const qv::Event& event) override {
        if (isQuit(event)) {
            qv::GameManager::getInstance().setGameOver();
            return 1;
        }
        const bool timeUp = event.getTypeName() == qv::stepEventType && ++m_steps >= 3 * stepsPerSecond;
        if ((isPress(event, qv::Key::enter) || timeUp) && !m_done) {
            m_done = true;
            qv::WorldManager::getInstance().scheduleDeletion(this);
            startPlaying();
            return 1;
        }
        return 0;
    }

    void draw() override {
        qv::GraphicsManager& graphics = qv::GraphicsManager::getInstance();
        graphics.drawText(columns / 2, 8, "CATCH THE STARS", qv::ALIGN_CENTER, qv::BLUE);
        graphics.drawText(columns / 2, 11, "Enter  play", qv::ALIGN_CENTER, qv::BLACK);
        graphics.drawText(columns / 2, 12, "Q      quit", qv::ALIGN_CENTER, qv::BLACK);
        graphics.drawText(columns / 2, 15, "Left / Right move the basket", qv::ALIGN_CENTER, qv::RED);
    }

private:
    int m_steps = 0;
    bool m_done = false;
};

// Sprites and sounds are loaded once and found later by their label. 0 when all loaded.
int loadResources(const std::string& folder) {
    qv::ResourceManager& resources = qv::ResourceManager::getInstance();
    int failures = 0;
    failures += resources.loadSprite(folder + "/basket-spr.txt", "basket") != 0;
    failures += resources.loadSprite(folder + "/star-spr.txt", "star") != 0;
    failures += resources.loadSound(folder + "/catch.wav", "chirp") != 0;
    return failures == 0 ? 0 : -1;
}

} // namespace

int main(int argc, char** argv) {
    const std::string data = argc > 1 ? argv[1] : CATCH_DATA_DIR;
    const std::string font = argc > 2 ? argv[2] : "/usr/share/fonts/truetype/inconsolata/Inconsolata.otf";

    qv::LogManager::getInstance().setFileName("catch.log");
    qv::GraphicsManager& graphics = qv::GraphicsManager::getInstance();
    graphics.setWindowTitle("Catch the stars");
    graphics.setFontFile(font);
    graphics.setColumns(columns);
    graphics.setRows(rows);
    graphics.setWidthPixels(columns * 7);
    graphics.setHeightPixels(rows * 15);

    qv::GameManager& game = qv::GameManager::getInstance();
    if (game.startUp() != 0) {
        std::cerr << "catch: cannot start: " << game.getStartFailure() << std::endl;
        return EXIT_FAILURE;
    }
    // The resource manager is running now; without the sprites and the sound there is no game.
    if (loadResources(data) != 0) {
        std::cerr << "catch: cannot load the sprites and sound in " << data << " (see catch.log)"
                  << std::endl;
        game.shutDown();
        return EXIT_FAILURE;
    }
    graphics.setBackgroundColor(qv::toSfmlColor(qv::WHITE));

    new Menu;
    game.run();
    const int caught = scoreBoard != nullptr ? scoreBoard->getValue() : 0; // before the world goes
    game.shutDown();
    std::cout << "catch: " << caught << " stars caught" << std::endl;
    return EXIT_SUCCESS;
}
