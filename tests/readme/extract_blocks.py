"""Writes each ```cpp block of a Markdown file into OUT_DIR/block_N.cpp, as a whole file of C++:
a block with #include lines as printed, a shorter one after every public header, and statements
without a main() inside one. Files that did not change are left alone, so that only changed
examples are compiled again. Prints the files' paths, one a line.

    extract_blocks.py README.md OUT_DIR
"""

import os
import re
import sys


def whole_file(code):
    if "#include" in code:
        return code
    if not re.search(r"\bint main\(", code):
        code = "int main() {\nusing namespace maskfield;\n" + code + "}\n"
    return '#include <iostream>\n#include "all_public_headers.hpp"\n' + code


def main():
    readme, out_dir = sys.argv[1:3]
    with open(readme, encoding="utf-8") as text:
        blocks = re.findall(r"^```cpp\n(.*?)^```$", text.read(), re.S | re.M)
    os.makedirs(out_dir, exist_ok=True)
    for number, code in enumerate(blocks, 1):
        path = os.path.join(out_dir, f"block_{number}.cpp")
        content = whole_file(code)
        try:
            with open(path, encoding="utf-8") as old:
                unchanged = old.read() == content
        except FileNotFoundError:
            unchanged = False
        if not unchanged:
            with open(path, "w", encoding="utf-8") as new:
                new.write(content)
        print(path)


if __name__ == "__main__":
    main()
