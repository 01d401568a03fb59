#include <qv/loop/FramePacer.h>

namespace qv {

FramePacer::~FramePacer() = default;

} // namespace qv
