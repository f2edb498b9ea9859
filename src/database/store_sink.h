#pragma once
// Hands what the data-file readers find to the game store: each value goes into
// its field of the game it names, the first value of a field wins until the
// field is reset, list values become positions in their value list.
#include "database/datafiles/data_sink.h"

namespace zentrova {

class GameDatabase;

class StoreSink : public DataSink {
 public:
  // The store must outlive the sink.
  explicit StoreSink(GameDatabase& db) : db_(db) {}

  bool Put(const DataValue& value) override;
  void Reset(DataField field) override;
  bool HoldsUnknownVersion() const override;

 private:
  GameDatabase& db_;
};

}  // namespace zentrova
