#pragma once

// Everything the engine offers a game, module by module from the bottom up; a game may include
// <qv/MODULE/Class.h> instead for only what it uses. Every header of every module is here
// (tests/structure checks it).

#include <qv/files/AtomicFile.h>
#include <qv/files/FileLock.h>
#include <qv/files/OwnedFile.h>
#include <qv/files/PlayerFile.h>
#include <qv/files/RegularFile.h>
#include <qv/files/RegularFileStream.h>
#include <qv/files/SaveThread.h>

#include <qv/core/Clock.h>
#include <qv/core/Constants.h>
#include <qv/core/Event.h>
#include <qv/core/EventAudience.h>
#include <qv/core/LibraryMessages.h>
#include <qv/core/LogManager.h>
#include <qv/core/Manager.h>
#include <qv/core/ObjectList.h>
#include <qv/core/ObjectListIterator.h>
#include <qv/core/Saturating.h>
#include <qv/core/StandardStreams.h>
#include <qv/core/StopSignals.h>

#include <qv/resources/AudioDevice.h>
#include <qv/resources/CheckedSoundFile.h>
#include <qv/resources/ColorCode.h>
#include <qv/resources/Frame.h>
#include <qv/resources/MasterVolume.h>
#include <qv/resources/Music.h>
#include <qv/resources/ResourceManager.h>
#include <qv/resources/Sound.h>
#include <qv/resources/Sprite.h>
#include <qv/resources/WavLayout.h>

#include <qv/graphics/BatchedDrawing.h>
#include <qv/graphics/BlendTables.h>
#include <qv/graphics/CellBatch.h>
#include <qv/graphics/CellFit.h>
#include <qv/graphics/CellRecorder.h>
#include <qv/graphics/CellShape.h>
#include <qv/graphics/ComposedDrawing.h>
#include <qv/graphics/DesktopWorkArea.h>
#include <qv/graphics/DisplayProbe.h>
#include <qv/graphics/FocusWatch.h>
#include <qv/graphics/FrameIcon.h>
#include <qv/graphics/FullscreenSwitch.h>
#include <qv/graphics/GameWindow.h>
#include <qv/graphics/GlyphAtlas.h>
#include <qv/graphics/GlyphCoverage.h>
#include <qv/graphics/GraphicsManager.h>
#include <qv/graphics/GridCompositor.h>
#include <qv/graphics/HelperThread.h>
#include <qv/graphics/Palette.h>
#include <qv/graphics/PerCellDrawing.h>
#include <qv/graphics/PictureBlit.h>
#include <qv/graphics/PixelBlend.h>
#include <qv/graphics/QueuedCell.h>
#include <qv/graphics/WindowFit.h>
#include <qv/graphics/WindowIcon.h>

#include <qv/world/Box.h>
#include <qv/world/CollisionGrid.h>
#include <qv/world/EventCollision.h>
#include <qv/world/EventKeyboard.h>
#include <qv/world/EventMouse.h>
#include <qv/world/EventOut.h>
#include <qv/world/EventOwners.h>
#include <qv/world/EventStep.h>
#include <qv/world/EventView.h>
#include <qv/world/Object.h>
#include <qv/world/Position.h>
#include <qv/world/ViewObject.h>
#include <qv/world/WorldManager.h>

#include <qv/loop/DeviceQuery.h>
#include <qv/loop/FramePacer.h>
#include <qv/loop/GameManager.h>
#include <qv/loop/GamepadInputSource.h>
#include <qv/loop/InputManager.h>
#include <qv/loop/InputSource.h>
#include <qv/loop/InstantClock.h>
#include <qv/loop/KeyBindings.h>
#include <qv/loop/PadBindings.h>
#include <qv/loop/ScreenNotes.h>
#include <qv/loop/Shortcuts.h>
#include <qv/loop/WindowInputSource.h>

#include <qv/replay/InputFrame.h>
#include <qv/replay/PlaybackInputSource.h>
#include <qv/replay/PlaybackPace.h>
#include <qv/replay/RecordingInputSource.h>
#include <qv/replay/Replay.h>
#include <qv/replay/ReplayChecker.h>
#include <qv/replay/ReplayCodec.h>
#include <qv/replay/ReplayFile.h>
#include <qv/replay/ReplayRecorder.h>
#include <qv/replay/WorldDigest.h>
