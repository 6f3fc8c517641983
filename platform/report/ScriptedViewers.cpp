/*
 * Plays the user of a report viewer from queues of errors and tool clicks, and notes what each
 * viewer showed. Viewers from the factory share one State with the ScriptedViewers object, so
 * input left over by one viewer goes to the next. RunModal records the viewer first, then takes
 * input until the viewer closes or the queues are empty, and finally closes it.
 */
#include "orlan/report/ScriptedViewers.h"

#include <deque>
#include <mutex>

namespace orlan::report {

// Held jointly by the ScriptedViewers object, its factory and each viewer, so a viewer can outlive
// the object that scripted it. The mutex guards the three containers.
struct ScriptedViewers::State {
    std::mutex mutex;
    std::deque<std::string> clicks;
    std::deque<std::pair<long, std::string>> errors;
    std::vector<Shown> shown;
};

namespace {

class ScriptedViewer : public Viewer {
public:
    explicit ScriptedViewer(std::shared_ptr<ScriptedViewers::State> state) : state_(std::move(state)) {}

protected:
    void RunModal() override {
        ScriptedViewers::Shown shown{Caption(), Pages().Count(), {}, {}, {}};
        for (const ViewerTool& tool : Tools())
            if (tool.visible) shown.tools.push_back(tool.caption);
        // An index rather than a reference, because another viewer shown meanwhile appends to the
        // same vector and may move its elements.
        const std::size_t index = Record(std::move(shown));

        while (IsOpen()) {
            std::pair<long, std::string> error;
            std::string click;
            {
                // Locked only while taking the input: RaiseError and Click run unlocked, so a
                // handler that queues more input or shows another scripted viewer does not lock
                // the mutex twice.
                std::lock_guard lock(state_->mutex);
                // Errors go first: two errors and a click waiting together come out as both
                // errors, then the click.
                if (!state_->errors.empty()) {
                    error = std::move(state_->errors.front());
                    state_->errors.pop_front();
                } else if (!state_->clicks.empty()) {
                    click = std::move(state_->clicks.front());
                    state_->clicks.pop_front();
                } else {
                    break;
                }
            }
            if (!error.second.empty() || error.first != 0) {
                RaiseError(error.first, error.second);
                continue;
            }
            ViewerTool* tool = Find(click);
            {
                // Noted before the click takes effect, so it is on record even if Click throws. A
                // caption without a visible tool goes to unmatched and the loop carries on.
                std::lock_guard lock(state_->mutex);
                (tool ? state_->shown[index].clicked : state_->shown[index].unmatched).push_back(click);
            }
            if (tool) Click(*tool);
        }
        Close();
    }

private:
    std::size_t Record(ScriptedViewers::Shown shown) {
        std::lock_guard lock(state_->mutex);
        state_->shown.push_back(std::move(shown));
        return state_->shown.size() - 1;
    }

    ViewerTool* Find(const std::string& caption) {
        for (ViewerTool& tool : Tools())
            if (tool.visible && tool.caption == caption) return &tool;
        return nullptr;
    }

    std::shared_ptr<ScriptedViewers::State> state_;
};

}  // namespace

ScriptedViewers::ScriptedViewers()
    : state_(std::make_shared<State>()),
      factory_([state = state_]() -> std::unique_ptr<Viewer> { return std::make_unique<ScriptedViewer>(state); }) {}

ScriptedViewers::~ScriptedViewers() = default;

void ScriptedViewers::QueueClick(std::string caption) {
    std::lock_guard lock(state_->mutex);
    state_->clicks.push_back(std::move(caption));
}

void ScriptedViewers::QueueError(long number, std::string description) {
    std::lock_guard lock(state_->mutex);
    state_->errors.emplace_back(number, std::move(description));
}

std::vector<ScriptedViewers::Shown> ScriptedViewers::ShownAs() const {
    std::lock_guard lock(state_->mutex);
    return state_->shown;
}

}  // namespace orlan::report
