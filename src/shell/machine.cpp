/*
 * Reports a fixed processor class and turns class numbers into the two description lines.
 */
#include "shell/machine.h"

namespace kalviro::shell {

void DetectProcessor(common::MachineInfo& machine) {
  machine.processorClass = 4;
  machine.coprocessorClass = 4;
  machine.noCoprocessor = machine.coprocessorClass == 0 ? 1 : 0;
}

std::string ProcessorText(const common::MachineInfo& machine) {
  static constexpr const char* kNames[] = {"8086 or 8088", "80286", "80386DX or 80386SX", "80486DX or 80486SX"};
  std::string text = "CPU Type = ";
  // Class 4 names both 80486 kinds; a missing coprocessor settles it as the SX before the table is
  // used.
  if (machine.processorClass == 4 && machine.coprocessorClass == 0) return text + "80486SX";
  // The table starts at class 1; any class outside 1 to 4 leaves only the label.
  if (machine.processorClass >= 1 && machine.processorClass <= 4) text += kNames[machine.processorClass - 1];
  return text;
}

std::string CoprocessorText(const common::MachineInfo& machine) {
  static constexpr const char* kNames[] = {"(not installed)", "8087", "80287", "80387DX or 80387SX",
                                           "80486DX or 80487SX"};
  const int c = machine.coprocessorClass;
  // Class 0 has its own entry, so no offset is needed.
  return std::string("NDP Type = ") + (c >= 0 && c <= 4 ? kNames[c] : kNames[0]);
}

}  // namespace kalviro::shell
