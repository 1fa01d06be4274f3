#include "app/data/odbc/statement_references.h"

#include "platform/text/text_case.h"

namespace vantrel::data {
namespace {

// The functions live beside the table, in its schema.
std::string AddedFunction(std::string_view table) { return std::string(table) + "_refs_added"; }
std::string MovedFunction(std::string_view table) { return std::string(table) + "_refs_moved"; }
std::string KeptFunction(std::string_view table, const StatementReference& reference) {
  return std::string(table) + "_" + platform::ToLowerText(reference.column) + "_refs_kept";
}

std::string Raise(const std::string& message) {
  return " THEN RAISE EXCEPTION USING ERRCODE = 'foreign_key_violation', MESSAGE = '" + message + "'; ";
}

std::string InsertRefusal(std::string_view table, const StatementReference& reference) {
  return Raise("insert or update on table \"" + platform::ToLowerText(table) +
               "\" violates foreign key constraint \"" + platform::ToLowerText(reference.constraint) + "\"");
}

std::string DeleteRefusal(std::string_view table, const StatementReference& reference) {
  return Raise("update or delete on table \"" + platform::ToLowerText(reference.referencedTable) +
               "\" violates foreign key constraint \"" + platform::ToLowerText(reference.constraint) +
               "\" on table \"" + platform::ToLowerText(table) + "\"");
}

std::string Function(const std::string& name, const std::string& body, const std::string& variables = {}) {
  return "CREATE OR REPLACE FUNCTION " + name + "() RETURNS trigger LANGUAGE plpgsql AS $$ " +
         (variables.empty() ? "" : "DECLARE " + variables) + "BEGIN " + body + "RETURN NULL; END $$";
}

// Statement level, over the inserted rows: as many referenced rows locked as distinct keys.
// The referenced key is unique (it is that table's primary key), so a shortfall is a key
// that is not there, or whose row another transaction deleted meanwhile. The distinct keys
// are gathered once, in one pass over the rows (a WITH query read twice is kept, not
// repeated), and the lock and both counts come from them.
//
// The query is planned afresh for each statement (EXECUTE): a plan kept for the session is
// made for the referenced table as it was at the first insert, often nearly empty, and
// would go on reading the whole table by then grown to every item's row where the key's
// index finds the few rows a statement refers to.
std::string AddedFunctionStatement(std::string_view table,
                                   const std::vector<StatementReference>& references) {
  std::string body;
  for (const StatementReference& reference : references) {
    const std::string& key = reference.column;
    // Plain identifiers only (see the header): the query needs no quotes of its own inside
    // the literal.
    body += "EXECUTE 'WITH distinct_keys AS (SELECT DISTINCT " + key +
            " FROM new_rows), locked AS (SELECT 1 FROM " + reference.referencedTable + " WHERE " + key +
            " IN (SELECT " + key +
            " FROM distinct_keys) FOR KEY SHARE) SELECT (SELECT COUNT(*) FROM distinct_keys) - (SELECT "
            "COUNT(*) FROM locked)' INTO missing; IF missing <> 0" +
            InsertRefusal(table, reference) + "END IF; ";
  }
  return Function(AddedFunction(table), body, "missing bigint; ");
}

// Row level, for the rare update that moves a row to other keys.
std::string MovedFunctionStatement(std::string_view table,
                                   const std::vector<StatementReference>& references) {
  std::string body;
  for (const StatementReference& reference : references) {
    const std::string& key = reference.column;
    body += "IF NEW." + key + " IS DISTINCT FROM OLD." + key + " THEN PERFORM 1 FROM " +
            reference.referencedTable + " WHERE " + key + " = NEW." + key + " FOR KEY SHARE; IF NOT FOUND" +
            InsertRefusal(table, reference) + "END IF; END IF; ";
  }
  return Function(MovedFunction(table), body);
}

// On the referenced table: row level for a delete or a changed key, statement level for
// TRUNCATE. A dropped table refers to nothing.
std::string KeptFunctionStatement(std::string_view table, const StatementReference& reference) {
  const std::string name(table);
  const std::string refusal = DeleteRefusal(table, reference);
  return Function(
      KeptFunction(table, reference),
      "IF to_regclass('" + name + "') IS NULL THEN RETURN NULL; END IF; IF TG_OP = 'TRUNCATE' THEN " +
          "IF EXISTS (SELECT 1 FROM " + name + ")" + refusal + "END IF; ELSIF EXISTS (SELECT 1 FROM " + name +
          " WHERE " + reference.column + " = OLD." + reference.column + ")" + refusal + "END IF; ");
}

std::string ChangedKeys(const std::vector<StatementReference>& references, bool columnList) {
  std::string text;
  for (const StatementReference& reference : references) {
    if (!text.empty()) text += columnList ? ", " : " OR ";
    text += columnList ? reference.column
                       : "OLD." + reference.column + " IS DISTINCT FROM NEW." + reference.column;
  }
  return text;
}

// The triggers on the referenced table, each dropped first so that a table created again
// replaces those of the one before it.
void AddKeptTriggers(std::vector<std::string>& statements, std::string_view table,
                     const StatementReference& reference) {
  const std::string& base = reference.constraint;
  const std::string& referenced = reference.referencedTable;
  const std::string run = " EXECUTE FUNCTION " + KeptFunction(table, reference) + "()";
  const std::vector<std::pair<std::string, std::string>> triggers = {
      {base + "_removed", "AFTER DELETE ON " + referenced + " FOR EACH ROW"},
      {base + "_moved", "AFTER UPDATE OF " + reference.column + " ON " + referenced + " FOR EACH ROW WHEN (" +
                            ChangedKeys({reference}, false) + ")"},
      {base + "_emptied", "BEFORE TRUNCATE ON " + referenced + " FOR EACH STATEMENT"},
  };
  for (const auto& [name, when] : triggers) {
    statements.push_back("DROP TRIGGER IF EXISTS " + name + " ON " + referenced);
    statements.push_back("CREATE TRIGGER " + name + " " + when + run);
  }
}

} // namespace

std::vector<std::string> StatementReferenceChecks(std::string_view table, std::string_view base,
                                                  const std::vector<StatementReference>& references) {
  if (references.empty()) return {};
  const std::string name(table);
  std::vector<std::string> statements = {AddedFunctionStatement(table, references),
                                         MovedFunctionStatement(table, references)};
  for (const StatementReference& reference : references)
    statements.push_back(KeptFunctionStatement(table, reference));
  statements.push_back("CREATE TRIGGER " + std::string(base) + "_refs_added AFTER INSERT ON " + name +
                       " REFERENCING NEW TABLE AS new_rows FOR EACH STATEMENT EXECUTE FUNCTION " +
                       AddedFunction(table) + "()");
  statements.push_back("CREATE TRIGGER " + std::string(base) + "_refs_moved AFTER UPDATE OF " +
                       ChangedKeys(references, true) + " ON " + name + " FOR EACH ROW WHEN (" +
                       ChangedKeys(references, false) + ") EXECUTE FUNCTION " + MovedFunction(table) + "()");
  for (const StatementReference& reference : references) AddKeptTriggers(statements, table, reference);
  return statements;
}

} // namespace vantrel::data
