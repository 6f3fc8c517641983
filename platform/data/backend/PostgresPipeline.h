#pragma once

// A pipeline of statements on a libpq connection, for the back end's own use.
#include <libpq-fe.h>

#include <string>
#include <vector>

#include "PostgresWaits.h"

namespace orlan::data::postgres {

// Pipeline mode for the lifetime of one exchange; what is left unread is
// drained while the session stands.
class Pipeline {
public:
    // `pending`: statements already sent in the pipeline whose answers come first.
    Pipeline(pg_conn* connection, ServerWaits& waits, int pending = 0)
        : connection_(connection), waits_(waits), sent_(pending) {
        PQenterPipelineMode(connection_);
    }
    ~Pipeline() {
        int endsInARow = 0;
        while (!waits_.Lost() && PQpipelineStatus(connection_) != PQ_PIPELINE_OFF &&
               PQexitPipelineMode(connection_) == 0) {
            pg_result* left = waits_.NextResult();
            endsInARow = left == nullptr ? endsInARow + 1 : 0;
            PQclear(left);
            // Two ends of results in a row and the pipeline still unfinished: nothing more will come.
            if (endsInARow == 2) waits_.BreakOff("the pipeline's answers stopped before its end");
        }
    }
    Pipeline(const Pipeline&) = delete;
    Pipeline& operator=(const Pipeline&) = delete;

    // Sends a statement without parameters through the extended protocol.
    void Send(const std::string& sql) {
        PQsendQueryParams(connection_, sql.c_str(), 0, nullptr, nullptr, nullptr, nullptr, 0);
        Sent();
    }
    void Sent() { ++sent_; }
    // Ends the exchange and sends it on: the server works through it while
    // the caller goes on, until Results.
    void Sync() {
        if (synced_) return;
        PQpipelineSync(connection_);
        synced_ = true;
    }
    // Ends the exchange and answers one result per statement sent, in order
    // (null for those a lost session never answered).
    std::vector<ResultPtr> Results() {
        Sync();
        std::vector<ResultPtr> results;
        for (int i = 0; i < sent_; ++i) results.push_back(waits_.StatementResult(sent_ - i));
        PQclear(waits_.NextResult());  // the synchronisation point
        return results;
    }

private:
    pg_conn* connection_;
    ServerWaits& waits_;
    int sent_;
    bool synced_ = false;
};

}  // namespace orlan::data::postgres
