#pragma once

// A pipeline of statements on a libpq connection, for the back end's own use.
#include <libpq-fe.h>

#include <string>
#include <vector>

#include "PostgresBackend.h"

namespace orlan::data::postgres {

inline bool Succeeded(const pg_result* result) {
    const ExecStatusType status = PQresultStatus(result);
    return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
}

// Pipeline mode for the lifetime of one exchange; what is left unread is drained.
class Pipeline {
public:
    // `pending`: statements already sent in the pipeline whose answers come first.
    Pipeline(pg_conn* connection, int pending = 0) : connection_(connection), sent_(pending) {
        PQenterPipelineMode(connection_);
    }
    ~Pipeline() {
        while (PQpipelineStatus(connection_) != PQ_PIPELINE_OFF && PQexitPipelineMode(connection_) == 0) {
            pg_result* left = PQgetResult(connection_);
            if (left == nullptr && PQstatus(connection_) != CONNECTION_OK) break;
            PQclear(left);
        }
    }
    Pipeline(const Pipeline&) = delete;
    Pipeline& operator=(const Pipeline&) = delete;

    // Sends a statement without parameters through the extended protocol.
    void Send(const std::string& sql) {
        PQsendQueryParams(connection_, sql.c_str(), 0, nullptr, nullptr, nullptr, nullptr, 0);
        ++sent_;
    }
    void Sent() { ++sent_; }
    // Ends the exchange and answers one result per statement sent, in order.
    std::vector<PostgresBackend::ResultPtr> Results() {
        PQpipelineSync(connection_);
        std::vector<PostgresBackend::ResultPtr> results;
        for (int i = 0; i < sent_; ++i) {
            PostgresBackend::ResultPtr kept(nullptr, PQclear);
            while (pg_result* result = PQgetResult(connection_)) {
                if (!kept) kept.reset(result);
                else PQclear(result);
            }
            results.push_back(std::move(kept));
        }
        PQclear(PQgetResult(connection_));  // the synchronisation point
        return results;
    }

private:
    pg_conn* connection_;
    int sent_;
};

}  // namespace orlan::data::postgres
