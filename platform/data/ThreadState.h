#pragma once

// What the data layer keeps for a thread (statement shapes, result names,
// its SQLite handles, its statement watcher) goes as the thread ends, before
// the thread's own objects made earlier (a component and its connection,
// ending with the program): a statement then would reach what is gone. The
// first of it to go marks the thread's state gone, and from then on no
// connection of the thread opens or runs anything.
namespace orlan::data {

bool ThreadStateGone();
void MarkThreadStateGone();

// A thread's kept state that marks the thread's state gone as it goes.
template <typename State>
struct ThreadKept : State {
    ~ThreadKept() { MarkThreadStateGone(); }
};

}  // namespace orlan::data
