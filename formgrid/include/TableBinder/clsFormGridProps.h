#pragma once

namespace TableBinder {

// A public class of the component without members; each form grid keeps one.
class clsFormGridProps {};

}  // namespace TableBinder
