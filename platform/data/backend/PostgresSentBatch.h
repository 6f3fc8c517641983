#pragma once

// A pipeline of prepared statements sent, its answers still to read: whole
// wherever the back end is made or ended, as well as where batches are sent.
#include <memory>
#include <vector>

#include "PostgresBackend.h"
#include "PostgresPipeline.h"

namespace orlan::data {

struct PostgresBackend::SentBatch {
    std::unique_ptr<postgres::Pipeline> pipeline;
    std::vector<Unanswered> pending;  // changes sent on before, answered first
    int deferredSteps = 0;
    bool setTimeout = false;
    bool replan = false;
    bool standalone = false;
    std::vector<SentStatement> sent;
};

}  // namespace orlan::data
