#include <qv/loop/InputSource.h>

namespace qv {

InputSource::~InputSource() = default;

} // namespace qv
