/*
 * Records a dragged file list and its format in one step.
 */
#include "orlan/controls/DataObject.h"

namespace orlan::controls {

void DataObject::SetFiles(std::vector<std::string> files) {
    files_ = std::move(files);
    formats_.insert(vbCFFiles);
}

}  // namespace orlan::controls
