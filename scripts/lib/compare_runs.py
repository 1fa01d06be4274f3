#!/usr/bin/env python3
"""Compares batch run folders pairwise (the comparison of scripts/compare-runs.sh).

    compare_runs.py RUN_A RUN_B [RUN_A2 RUN_B2 ...]

Each run folder holds output/ (the batch outputs), common/ and documents/ (the saved project
and settings). Zip files (the saved project, workbooks) are compared entry by entry; a
project database is compared by its schema and by each table's rows, sorted. Prints one line
per compared thing; exits 0 only when everything is the same.
"""
import hashlib
import io
import os
import re
import sqlite3
import subprocess
import sys
import tempfile
import zipfile

# Database columns that differ between two runs of one build, by table and column.
MASKED_COLUMNS = {
    ("ZELT_Export", "Last_Updated"): "the wall-clock time each export step of the run wrote",
    ("ZELT_Projects", "ProjectDocId"): "the project's id, drawn at random when the project is made",
}

# Attributes of the project definition file (.VTProj) that differ between two runs of one build.
MASKED_ATTRIBUTES = {
    "ProjectId": "the project's random id (ZELT_Projects.ProjectDocId)",
    "PeakMemoryUsage": "the run's measured peak memory",
    "OutputDirectory": "a path inside the run's own folder",
    "DataDirectory": "a path inside the run's own folder",
    "ExcelCollabDirectory": "a path inside the run's own folder",
    "ProjCollabDirectory": "a path inside the run's own folder",
    "LastUpdated": "when the input file was read",
    "LastAccessed": "when the input file was read",
    "TimeStamp": "when the input was read or the snapshot and database saved",
    "TimeStampLong": "the same time as TimeStamp, as text",
}

FORECAST_VIEW = "ZELT_View_Forecasts"
FOLDERS = ("output", "common", "documents")
results = []


def report(label, difference):
    results.append(difference is None)
    print(f"{label}: same" if difference is None else f"{label}: differs: {difference}")


def first_difference(lines_a, lines_b, columns=None):
    """None when the two lists are equal, else the first place where they differ."""
    for number, (a, b) in enumerate(zip(lines_a, lines_b)):
        if a != b:
            if columns:  # rows: name the columns that differ, then the first row
                cells = "; ".join(f"{c} {x} | {y}" for c, x, y in zip(columns, a, b) if x != y)
                return f"sorted row {number + 1}: {cells} (row {shorten(', '.join(a))})"
            return f"line {number + 1}: {shorten(a)} | {shorten(b)}"
    if len(lines_a) != len(lines_b):
        return f"{len(lines_a)} lines against {len(lines_b)}"
    return None


def shorten(value, limit=200):
    text = value if isinstance(value, str) else repr(value)
    return text if len(text) <= limit else text[:limit] + "..."


def cell(value):
    # repr keeps every bit of a double; blobs compare as hex.
    return value.hex() if isinstance(value, bytes) else repr(value)


def table_rows(db, table):
    columns = [row[1] for row in db.execute(f'PRAGMA table_info("{table}")')]
    masked = [(table, c) in MASKED_COLUMNS for c in columns]
    rows = [tuple("<masked>" if m else cell(v) for m, v in zip(masked, row))
            for row in db.execute(f'SELECT * FROM "{table}"')]
    return columns, sorted(rows)


def schema(db):
    return db.execute("SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY type, name").fetchall()


def compare_databases(label, file_a, file_b):
    db_a, db_b = sqlite3.connect(file_a), sqlite3.connect(file_b)
    report(f"{label} schema", first_difference(schema(db_a), schema(db_b)))
    query = "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"
    tables_a = [row[0] for row in db_a.execute(query)]
    tables_b = [row[0] for row in db_b.execute(query)]
    for table in sorted(set(tables_a) | set(tables_b)):
        if table not in tables_a or table not in tables_b:
            report(f"{label} table {table}", "only in " + ("the first" if table in tables_a else "the second"))
            continue
        columns, rows_a = table_rows(db_a, table)
        _, rows_b = table_rows(db_b, table)
        report(f"{label} table {table} ({len(rows_a)} rows)", first_difference(rows_a, rows_b, columns))
    columns, rows_a = table_rows(db_a, FORECAST_VIEW)
    _, rows_b = table_rows(db_b, FORECAST_VIEW)
    report(f"{label} view {FORECAST_VIEW} ({len(rows_a)} rows)", first_difference(rows_a, rows_b, columns))
    md5_a, md5_b = forecast_md5(file_a), forecast_md5(file_b)
    report(f"{label} view {FORECAST_VIEW} md5 {md5_a}", None if md5_a == md5_b else f"{md5_a} | {md5_b}")


def forecast_md5(file):
    """The md5 of the sqlite3 shell's listing of the forecast view in its own order, as the
    main job's is quoted; the rows' comparison above does not depend on their order."""
    listing = subprocess.run(["sqlite3", file, f"SELECT * FROM {FORECAST_VIEW}"], check=True, capture_output=True)
    return hashlib.md5(listing.stdout).hexdigest()


def masked_definition(data):
    text = data.decode("utf-16")
    for name in MASKED_ATTRIBUTES:
        text = re.sub(rf'\b{name}="[^"]*"', f'{name}="<masked>"', text)
    return text.replace("><", ">\n<").splitlines()


def compare_files(label, name, data_a, data_b):
    if name.endswith(".db"):
        with tempfile.TemporaryDirectory() as folder:
            paths = [os.path.join(folder, f"{side}.db") for side in "ab"]
            for path, data in zip(paths, (data_a, data_b)):
                with open(path, "wb") as out:
                    out.write(data)
            compare_databases(label, *paths)
    elif zipfile.is_zipfile(io.BytesIO(data_a)) and zipfile.is_zipfile(io.BytesIO(data_b)):
        zip_a, zip_b = zipfile.ZipFile(io.BytesIO(data_a)), zipfile.ZipFile(io.BytesIO(data_b))
        report(f"{label} entries", first_difference(zip_a.namelist(), zip_b.namelist()))
        for entry in sorted(set(zip_a.namelist()) & set(zip_b.namelist())):
            compare_files(f"{label}:{entry}", entry, zip_a.read(entry), zip_b.read(entry))
    elif name.endswith(".VTProj"):
        report(label, first_difference(masked_definition(data_a), masked_definition(data_b)))
    elif data_a == data_b:
        report(label, None)
    else:
        offset = next((i for i, (x, y) in enumerate(zip(data_a, data_b)) if x != y), min(len(data_a), len(data_b)))
        report(label, f"at byte {offset} ({len(data_a)} bytes against {len(data_b)})")


def run_files(run):
    files = set()
    for folder in FOLDERS:
        for parent, _, names in os.walk(os.path.join(run, folder)):
            files.update(os.path.relpath(os.path.join(parent, n), run) for n in names)
    return files


def compare_runs(run_a, run_b):
    label = os.path.basename(os.path.normpath(run_b))
    files_a, files_b = run_files(run_a), run_files(run_b)
    for name in sorted(files_a | files_b):
        if name not in files_a or name not in files_b:
            report(f"{label} {name}", "only in " + (run_a if name in files_a else run_b))
            continue
        with open(os.path.join(run_a, name), "rb") as a, open(os.path.join(run_b, name), "rb") as b:
            compare_files(f"{label} {os.path.basename(name)}", name, a.read(), b.read())


def main():
    runs = sys.argv[1:]
    if not runs or len(runs) % 2:
        sys.exit(__doc__)
    for run_a, run_b in zip(runs[::2], runs[1::2]):
        compare_runs(run_a, run_b)
    print(f"{results.count(True)} same, {results.count(False)} differ")
    sys.exit(0 if all(results) else 1)


if __name__ == "__main__":
    main()
