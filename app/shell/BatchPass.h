#pragma once
// The command line (input, output, tag parameters, and the endpoint
// settings given as "-name value" pairs) and the batch pass that runs once
// when the start-up resource dialog closes.
#include <string>
#include <vector>

class GUI_Dialog;

// Reads the arguments into the command-line globals and the endpoint
// settings; false (after the error line) for a tag parameter without '=' or
// without a tag before it.
bool PES_ReadCommandLine(int argc, char** argv);
// Checks the files the command line names before anything is read: the
// input is a project or PES file that exists and is no larger than a design
// file can be; the output's folder exists and the output is not the input,
// however either is spelt. False after the error line.
bool PES_CheckCommandLineFiles();
// The endpoint settings the command line understands, "-name" form, with
// their current values (for the help text and the README).
std::vector<std::pair<std::string, std::string>> PES_EndpointOptions();

// The command line names both an input and an output: the program runs as
// a converter, and nothing before the output is written waits for a person.
bool PES_IsBatchConversion();

// Opens the start-up resource dialog; the batch pass runs when it closes.
void PES_LoadResource();
// The batch pass: input, tag replacement, frames, output, update notice.
void PES_BatchPass(GUI_Dialog* closingDialog);
// True while the batch pass runs (nothing may then wait for the user).
bool PES_BatchPassRunning();
// Applies the tag parameters to the document (the pass's steps 5 and 6).
// False (logged), with no output to be written, when a parameter matches the
// tag of no text layer, when a tagged text has a character its font cannot
// sew (the characters are named on standard error), or at the layer whose
// rebuild spends the open generation budget.
bool PES_ApplyTagParameters(const std::vector<std::string>& parameters);
// Writes the design to the output path by its ending (any letter case), under
// exactly that name; false, with nothing written, on failure, logged as a line
// naming the output and, when known, one giving the cause.
bool PES_WriteBatchOutput(const std::string& outputPath);
