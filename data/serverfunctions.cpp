/*
 * Holds the PostgreSQL scripts that create the veldantis_ functions a server's seats go through,
 * the statements that install them, and the list of their signatures. Step 4 adds the key salt and
 * digest columns to 用户 and runs the check, read, account and write scripts; step 5 replaces
 * veldantis_save_result and adds the roster functions. veldantis_key_digest accepts only 64
 * lowercase hex digits and returns the hex SHA-256 of the decoded bytes, and veldantis_student
 * returns the lowest id with the given name only when that digest matches the stored one. Both
 * installs end with the pinning script.
 */
#include "serverfunctions.h"

#include "schema.h"
#include "sql.h"

namespace veldantis::detail {

namespace {

// The key a seat derives from a student's password (32 bytes) and its salt
// (16 bytes), both as lowercase hex text.
const char* const CHECKS = R"sql(
CREATE OR REPLACE FUNCTION veldantis_key_digest(student_key TEXT) RETURNS TEXT
LANGUAGE plpgsql IMMUTABLE AS $f$
BEGIN
  IF student_key IS NULL OR student_key !~ '^[0-9a-f]{64}$' THEN
    RAISE EXCEPTION USING ERRCODE = 'insufficient_privilege',
      MESSAGE = 'no key for this student';
  END IF;
  RETURN encode(sha256(decode(student_key, 'hex')), 'hex');
END $f$;

CREATE OR REPLACE FUNCTION veldantis_student(student TEXT, student_key TEXT) RETURNS BIGINT
LANGUAGE plpgsql AS $f$
DECLARE
  found_id BIGINT;
  digest TEXT;
BEGIN
  SELECT id, "密钥摘要" INTO found_id, digest FROM "用户" WHERE name = student ORDER BY id LIMIT 1;
  IF found_id IS NULL THEN
    RAISE EXCEPTION USING ERRCODE = 'no_data_found', MESSAGE = 'no such student';
  END IF;
  IF digest IS NULL OR digest <> veldantis_key_digest(student_key) THEN
    RAISE EXCEPTION USING ERRCODE = 'insufficient_privilege',
      MESSAGE = 'the key does not match this student';
  END IF;
  RETURN found_id;
END $f$;

CREATE OR REPLACE FUNCTION veldantis_valid_utc(stamp TEXT) RETURNS BOOLEAN
LANGUAGE plpgsql AS $f$
BEGIN
  RETURN stamp ~ '^[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}Z$'
     AND to_char(stamp::timestamptz AT TIME ZONE 'UTC', 'YYYY-MM-DD"T"HH24:MI:SS"Z"') = stamp;
EXCEPTION WHEN data_exception THEN
  RETURN FALSE;
END $f$;

CREATE OR REPLACE FUNCTION veldantis_valid_code(code TEXT) RETURNS BOOLEAN
LANGUAGE sql IMMUTABLE AS $f$
  SELECT code IS NOT NULL AND char_length(code) <= 500
     AND code ~ '^[RIASEC]{3}(、[RIASEC]{3})*$'
     AND NOT EXISTS (SELECT 1 FROM regexp_split_to_table(code, '、') AS part
                     WHERE substr(part, 1, 1) IN (substr(part, 2, 1), substr(part, 3, 1))
                        OR substr(part, 2, 1) = substr(part, 3, 1))
$f$;
)sql";

// These three reads need no key. veldantis_questions lists every question text in id order, which
// checkTables counts and reads on a server; veldantis_occupations gives at most 100 jobs for an
// exact code; veldantis_account gives the id, password hash and key salt of the lowest-id account
// with that name, or no row. All run as SECURITY DEFINER, with the privileges of the functions'
// owner.
const char* const READS = R"sql(
CREATE OR REPLACE FUNCTION veldantis_questions() RETURNS TABLE (question_text TEXT)
LANGUAGE sql STABLE SECURITY DEFINER AS $f$
  SELECT "题目" FROM "题目" ORDER BY id
$f$;

CREATE OR REPLACE FUNCTION veldantis_occupations(wanted TEXT) RETURNS TABLE (job TEXT)
LANGUAGE sql STABLE SECURITY DEFINER AS $f$
  SELECT "职业" FROM "结果" WHERE "代码" = wanted ORDER BY id LIMIT 100
$f$;

CREATE OR REPLACE FUNCTION veldantis_account(wanted TEXT)
RETURNS TABLE (user_id BIGINT, password_hash TEXT, key_salt TEXT)
LANGUAGE sql STABLE SECURITY DEFINER AS $f$
  SELECT id, password, "密钥盐" FROM "用户" WHERE name = wanted ORDER BY id LIMIT 1
$f$;
)sql";

// veldantis_register needs a name of 1 to 32 characters, a non-empty password hash under 128
// characters and a salt of exactly 32 lowercase hex digits, and the digest call raises unless the
// key is 64 of them; a conflicting insert is skipped and FOUND then returns false.
// veldantis_unlock returns false for an unknown name; an account without a digest gets the given
// salt and digest through an update that only matches while the digest is still NULL, and any
// other case compares both salt and digest.
const char* const ACCOUNTS = R"sql(
CREATE OR REPLACE FUNCTION veldantis_register(new_name TEXT, password_hash TEXT, key_salt TEXT, student_key TEXT)
RETURNS BOOLEAN LANGUAGE plpgsql SECURITY DEFINER AS $f$
BEGIN
  IF new_name IS NULL OR new_name = '' OR char_length(new_name) > 32
     OR password_hash IS NULL OR password_hash = '' OR length(password_hash) >= 128
     OR key_salt IS NULL OR key_salt !~ '^[0-9a-f]{32}$' THEN
    RAISE EXCEPTION USING ERRCODE = 'invalid_parameter_value',
      MESSAGE = 'a name, a password hash and a key salt are needed';
  END IF;
  INSERT INTO "用户" (name, password, "密钥盐", "密钥摘要")
  VALUES (new_name, password_hash, key_salt, veldantis_key_digest(student_key))
  ON CONFLICT DO NOTHING;
  RETURN FOUND;
END $f$;

-- A student's first login after the upgrade that brought the keys gives the
-- account its key; every later login only compares.
CREATE OR REPLACE FUNCTION veldantis_unlock(student TEXT, key_salt TEXT, student_key TEXT)
RETURNS BOOLEAN LANGUAGE plpgsql SECURITY DEFINER AS $f$
DECLARE
  found_id BIGINT;
  stored_salt TEXT;
  digest TEXT;
BEGIN
  IF key_salt IS NULL OR key_salt !~ '^[0-9a-f]{32}$' THEN
    RAISE EXCEPTION USING ERRCODE = 'invalid_parameter_value', MESSAGE = 'no key salt';
  END IF;
  SELECT id, "密钥盐", "密钥摘要" INTO found_id, stored_salt, digest
    FROM "用户" WHERE name = student ORDER BY id LIMIT 1;
  IF found_id IS NULL THEN
    RETURN FALSE;
  END IF;
  IF digest IS NULL THEN
    -- Two seats at once: the first one's key is kept, the other compares.
    UPDATE "用户" SET "密钥盐" = key_salt, "密钥摘要" = veldantis_key_digest(student_key)
     WHERE id = found_id AND "密钥摘要" IS NULL;
    IF FOUND THEN
      RETURN TRUE;
    END IF;
    SELECT "密钥盐", "密钥摘要" INTO stored_salt, digest FROM "用户" WHERE id = found_id;
  END IF;
  RETURN stored_salt = key_salt AND digest = veldantis_key_digest(student_key);
END $f$;
)sql";

// Each function here first passes the name and key to veldantis_student, which raises on a wrong
// key, so nothing below it runs. veldantis_save_result then requires six scores from 0 to 60, a
// code of three-letter groups of distinct RIASEC letters joined by 、 (RIA、SEC passes, RRA fails)
// and times that match the format and survive a round trip through timestamptz, before it updates
// 用户, adds a 测评记录 row and clears the answers under way. veldantis_own_tests returns at most 50
// rows, newest completion first; veldantis_keep_answer deletes on NULL and otherwise upserts on
// (name, 题号).
const char* const WRITES = R"sql(
CREATE OR REPLACE FUNCTION veldantis_save_result(student TEXT, student_key TEXT,
    score_c INTEGER, score_r INTEGER, score_i INTEGER, score_e INTEGER, score_s INTEGER, score_a INTEGER,
    code TEXT, started TEXT, completed TEXT)
RETURNS VOID LANGUAGE plpgsql SECURITY DEFINER AS $f$
DECLARE
  found_id BIGINT := veldantis_student(student, student_key);
BEGIN
  IF score_c IS NULL OR score_r IS NULL OR score_i IS NULL OR score_e IS NULL OR score_s IS NULL
     OR score_a IS NULL OR least(score_c, score_r, score_i, score_e, score_s, score_a) < 0
     OR greatest(score_c, score_r, score_i, score_e, score_s, score_a) > @QUESTIONS@ THEN
    RAISE EXCEPTION USING ERRCODE = 'invalid_parameter_value', MESSAGE = 'a score out of range';
  END IF;
  IF NOT veldantis_valid_code(code) THEN
    RAISE EXCEPTION USING ERRCODE = 'invalid_parameter_value',
      MESSAGE = 'the code is not made of RIASEC letters, each once';
  END IF;
  IF completed IS NULL OR NOT veldantis_valid_utc(completed)
     OR (started IS NOT NULL AND NOT veldantis_valid_utc(started)) THEN
    RAISE EXCEPTION USING ERRCODE = 'invalid_parameter_value',
      MESSAGE = 'a time that is not UTC as YYYY-MM-DDTHH:MM:SSZ';
  END IF;
  UPDATE "用户" SET "C" = score_c, "R" = score_r, "I" = score_i, "E" = score_e, "S" = score_s,
                    "A" = score_a, "Result" = code
   WHERE id = found_id;
  INSERT INTO "测评记录" ("用户id", "用户名", "开始时间", "完成时间", "C", "R", "I", "E", "S", "A", "代码")
  VALUES (found_id, student, started, completed, score_c, score_r, score_i, score_e, score_s, score_a, code);
  DELETE FROM "未完成答案" WHERE name = student;
END $f$;

CREATE OR REPLACE FUNCTION veldantis_answers(student TEXT, student_key TEXT)
RETURNS TABLE (question_no INTEGER, answer TEXT) LANGUAGE plpgsql SECURITY DEFINER AS $f$
BEGIN
  PERFORM veldantis_student(student, student_key);
  RETURN QUERY SELECT k."题号", k."答案" FROM "未完成答案" k WHERE k.name = student ORDER BY k."题号";
END $f$;

CREATE OR REPLACE FUNCTION veldantis_own_tests(student TEXT, student_key TEXT)
RETURNS TABLE (test_id BIGINT, owner_id BIGINT, owner_name TEXT, started TEXT, completed TEXT,
               score_c INTEGER, score_r INTEGER, score_i INTEGER, score_e INTEGER, score_s INTEGER,
               score_a INTEGER, code TEXT)
LANGUAGE plpgsql SECURITY DEFINER AS $f$
DECLARE
  found_id BIGINT := veldantis_student(student, student_key);
BEGIN
  RETURN QUERY
    SELECT t.id::BIGINT, t."用户id"::BIGINT, t."用户名"::TEXT, t."开始时间"::TEXT, t."完成时间"::TEXT,
           t."C"::INTEGER, t."R"::INTEGER, t."I"::INTEGER, t."E"::INTEGER, t."S"::INTEGER, t."A"::INTEGER,
           t."代码"::TEXT
      FROM "测评记录" t WHERE t."用户id" = found_id
     ORDER BY t."完成时间" DESC, t.id DESC LIMIT 50;
END $f$;

CREATE OR REPLACE FUNCTION veldantis_keep_answer(student TEXT, student_key TEXT, question INTEGER, given TEXT)
RETURNS VOID LANGUAGE plpgsql SECURITY DEFINER AS $f$
BEGIN
  PERFORM veldantis_student(student, student_key);
  IF question IS NULL OR question < 1 OR question > @QUESTIONS@ THEN
    RAISE EXCEPTION USING ERRCODE = 'invalid_parameter_value', MESSAGE = 'no such question';
  END IF;
  IF given IS NULL THEN
    DELETE FROM "未完成答案" WHERE name = student AND "题号" = question;
  ELSIF given IN ('是', '否') THEN
    INSERT INTO "未完成答案" (name, "题号", "答案") VALUES (student, question, given)
    ON CONFLICT (name, "题号") DO UPDATE SET "答案" = excluded."答案";
  ELSE
    RAISE EXCEPTION USING ERRCODE = 'invalid_parameter_value', MESSAGE = 'an answer is 是 or 否';
  END IF;
END $f$;

CREATE OR REPLACE FUNCTION veldantis_clear_answers(student TEXT, student_key TEXT)
RETURNS VOID LANGUAGE plpgsql SECURITY DEFINER AS $f$
BEGIN
  PERFORM veldantis_student(student, student_key);
  DELETE FROM "未完成答案" WHERE name = student;
END $f$;
)sql";

// Version 5: the roster. A seat saves each test with its answers, claims a
// 学号 of the roster (and learns only whether it is there and free), and
// reads the roster's row of the student logged in; it still lists nobody.
const char* const ROSTER = R"sql(
DROP FUNCTION IF EXISTS veldantis_save_result(TEXT, TEXT, INTEGER, INTEGER, INTEGER, INTEGER, INTEGER, INTEGER,
                                              TEXT, TEXT, TEXT);

CREATE OR REPLACE FUNCTION veldantis_save_result(student TEXT, student_key TEXT,
    score_c INTEGER, score_r INTEGER, score_i INTEGER, score_e INTEGER, score_s INTEGER, score_a INTEGER,
    code TEXT, started TEXT, completed TEXT, answers TEXT DEFAULT NULL)
RETURNS VOID LANGUAGE plpgsql SECURITY DEFINER AS $f$
DECLARE
  found_id BIGINT := veldantis_student(student, student_key);
BEGIN
  IF score_c IS NULL OR score_r IS NULL OR score_i IS NULL OR score_e IS NULL OR score_s IS NULL
     OR score_a IS NULL OR least(score_c, score_r, score_i, score_e, score_s, score_a) < 0
     OR greatest(score_c, score_r, score_i, score_e, score_s, score_a) > @QUESTIONS@ THEN
    RAISE EXCEPTION USING ERRCODE = 'invalid_parameter_value', MESSAGE = 'a score out of range';
  END IF;
  IF NOT veldantis_valid_code(code) THEN
    RAISE EXCEPTION USING ERRCODE = 'invalid_parameter_value',
      MESSAGE = 'the code is not made of RIASEC letters, each once';
  END IF;
  IF completed IS NULL OR NOT veldantis_valid_utc(completed)
     OR (started IS NOT NULL AND NOT veldantis_valid_utc(started)) THEN
    RAISE EXCEPTION USING ERRCODE = 'invalid_parameter_value',
      MESSAGE = 'a time that is not UTC as YYYY-MM-DDTHH:MM:SSZ';
  END IF;
  IF answers IS NOT NULL AND (char_length(answers) <> @QUESTIONS@ OR answers !~ '^[是否]+$') THEN
    RAISE EXCEPTION USING ERRCODE = 'invalid_parameter_value',
      MESSAGE = 'the answers are one 是 or 否 for each question';
  END IF;
  UPDATE "用户" SET "C" = score_c, "R" = score_r, "I" = score_i, "E" = score_e, "S" = score_s,
                    "A" = score_a, "Result" = code
   WHERE id = found_id;
  INSERT INTO "测评记录" ("用户id", "用户名", "开始时间", "完成时间", "C", "R", "I", "E", "S", "A", "代码", "答案")
  VALUES (found_id, student, started, completed, score_c, score_r, score_i, score_e, score_s, score_a, code,
          answers);
  DELETE FROM "未完成答案" WHERE name = student;
END $f$;

CREATE OR REPLACE FUNCTION veldantis_claim(student_no TEXT, password_hash TEXT, key_salt TEXT, student_key TEXT)
RETURNS TEXT LANGUAGE plpgsql SECURITY DEFINER AS $f$
DECLARE
  listed BOOLEAN;
  claimed_by BIGINT;
  new_id BIGINT;
BEGIN
  IF student_no IS NULL OR student_no = '' OR char_length(student_no) > 32
     OR password_hash IS NULL OR password_hash = '' OR length(password_hash) >= 128
     OR key_salt IS NULL OR key_salt !~ '^[0-9a-f]{32}$' THEN
    RAISE EXCEPTION USING ERRCODE = 'invalid_parameter_value',
      MESSAGE = 'a 学号, a password hash and a key salt are needed';
  END IF;
  SELECT TRUE, "用户id" INTO listed, claimed_by FROM "名单" WHERE "学号" = student_no FOR UPDATE;
  IF listed IS NULL THEN
    RETURN 'not on roster';
  END IF;
  IF claimed_by IS NOT NULL OR EXISTS (SELECT 1 FROM "用户" WHERE name = student_no) THEN
    RETURN 'taken';
  END IF;
  INSERT INTO "用户" (name, password, "密钥盐", "密钥摘要")
  VALUES (student_no, password_hash, key_salt, veldantis_key_digest(student_key))
  ON CONFLICT DO NOTHING RETURNING id INTO new_id;
  IF new_id IS NULL THEN
    RETURN 'taken';
  END IF;
  UPDATE "名单" SET "用户id" = new_id WHERE "学号" = student_no;
  RETURN 'claimed';
END $f$;

CREATE OR REPLACE FUNCTION veldantis_own_roster(student TEXT, student_key TEXT)
RETURNS TABLE (student_no TEXT, full_name TEXT, class_name TEXT) LANGUAGE plpgsql SECURITY DEFINER AS $f$
DECLARE
  found_id BIGINT := veldantis_student(student, student_key);
BEGIN
  RETURN QUERY SELECT r."学号"::TEXT, r."姓名"::TEXT, r."班级"::TEXT FROM "名单" r WHERE r."用户id" = found_id;
END $f$;
)sql";

// Every function of ours: no EXECUTE for PUBLIC, the search path pinned to
// the tables' schema (pg_temp last, so that no temporary object of the
// caller's stands in for a table), and a bounded wait for locks.
const char* const PINNED = R"sql(
DO $d$
DECLARE
  f regprocedure;
BEGIN
  FOR f IN SELECT p.oid::regprocedure FROM pg_proc p
            WHERE p.pronamespace = current_schema()::regnamespace AND p.proname LIKE 'veldantis\_%'
  LOOP
    EXECUTE format('REVOKE ALL ON FUNCTION %s FROM PUBLIC', f);
    EXECUTE format('ALTER FUNCTION %s SET search_path = %I, pg_temp SET lock_timeout = ''5s''', f,
                   current_schema());
  END LOOP;
END $d$
)sql";

}  // namespace

// Lists all 16 functions by name and argument types. The first flag is true for the twelve
// SECURITY DEFINER functions and false for the four helpers they call; the second is true only for
// the two that read questions and occupations. veldantis_save_result appears with twelve
// arguments, the form the roster step leaves after dropping the eleven-argument one.
const std::vector<ServerFunction>& serverFunctions()
{
    // A static local, built on the first call and shared by every later one.
    static const std::vector<ServerFunction> functions = {
        {QStringLiteral("veldantis_questions()"), true, true},
        {QStringLiteral("veldantis_occupations(text)"), true, true},
        {QStringLiteral("veldantis_account(text)"), true, false},
        {QStringLiteral("veldantis_register(text, text, text, text)"), true, false},
        {QStringLiteral("veldantis_unlock(text, text, text)"), true, false},
        {QStringLiteral("veldantis_save_result(text, text, integer, integer, integer, integer, integer, integer, "
                        "text, text, text, text)"),
         true, false},
        {QStringLiteral("veldantis_claim(text, text, text, text)"), true, false},
        {QStringLiteral("veldantis_own_roster(text, text)"), true, false},
        {QStringLiteral("veldantis_answers(text, text)"), true, false},
        {QStringLiteral("veldantis_own_tests(text, text)"), true, false},
        {QStringLiteral("veldantis_keep_answer(text, text, integer, text)"), true, false},
        {QStringLiteral("veldantis_clear_answers(text, text)"), true, false},
        {QStringLiteral("veldantis_key_digest(text)"), false, false},
        {QStringLiteral("veldantis_student(text, text)"), false, false},
        {QStringLiteral("veldantis_valid_utc(text)"), false, false},
        {QStringLiteral("veldantis_valid_code(text)"), false, false},
    };
    return functions;
}

// The Engine is unused; the parameter only matches UpgradeStep's function pointer.
QStringList serverFunctionStatements(const Engine&)
{
    // IF NOT EXISTS lets the ALTER succeed when 用户 already has the key columns. Each script's
    // @QUESTIONS@ becomes 60, so scores run 0 to 60 and question numbers 1 to 60.
    QStringList statements{QStringLiteral("ALTER TABLE %1 ADD COLUMN IF NOT EXISTS %2 TEXT, ADD COLUMN IF NOT EXISTS %3 TEXT")
                               .arg(quoted(db::USERS), quoted(db::KEY_SALT), quoted(db::KEY_DIGEST))};
    // Each script runs whole (the simple protocol takes several statements).
    for (const char* script : {CHECKS, READS, ACCOUNTS, WRITES, PINNED})
        statements << QString::fromUtf8(script)
                          .replace(QStringLiteral("@QUESTIONS@"), QString::number(QUESTION_BANK_SIZE))
                          .trimmed();
    return statements;
}

// The roster script drops the eleven-argument veldantis_save_result first, since CREATE OR REPLACE
// with another argument list would add a second overload; the new one also takes the answers, 60
// characters of 是 or 否 when given. veldantis_claim locks the roster row and returns 'not on
// roster', 'taken' (already claimed, a 用户 of that name, or a conflicting insert) or 'claimed'
// after creating an account named by the 学号 and linking it. PINNED runs again because it covers
// only functions that exist when it runs.
QStringList rosterFunctionStatements()
{
    QStringList statements;
    for (const char* script : {ROSTER, PINNED})
        statements << QString::fromUtf8(script)
                          .replace(QStringLiteral("@QUESTIONS@"), QString::number(QUESTION_BANK_SIZE))
                          .trimmed();
    return statements;
}

}  // namespace veldantis::detail
