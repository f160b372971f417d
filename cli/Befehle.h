#pragma once

#include <CLI/CLI.hpp>

// Each command of the tool registers its options on the parser and runs
// when chosen; the exit code of the chosen command is the tool's.
void initDbEinrichten(CLI::App& app, int& exitcode);
// "expiry" and "maturities".
void kalenderEinrichten(CLI::App& app, int& exitcode);
// "update": the local update from the exchange's files.
void updateEinrichten(CLI::App& app, int& exitcode);
// "price" and "implvol": the option models directly, in their own units.
void preisEinrichten(CLI::App& app, int& exitcode);
// "margin": import a positions sheet, check it, calculate, print the results.
void marginEinrichten(CLI::App& app, int& exitcode);
// "portfolio list|save|export|delete": portfolios saved in the database.
void portfolioEinrichten(CLI::App& app, int& exitcode);
// "products export": the product update file of the database.
void produkteEinrichten(CLI::App& app, int& exitcode);
// "serve": the margin service over HTTP/JSON.
void serveEinrichten(CLI::App& app, int& exitcode);
// "history list|show|diff|prune": the recorded states of the reference data.
void historieEinrichten(CLI::App& app, int& exitcode);
// "margin-change": the difference between two margins split into the steps reference data,
// time, prices and positions.
void margenwechselEinrichten(CLI::App& app, int& exitcode);
