#!/usr/bin/env python3
"""Splits the sources of each target into the batches of the unity build and writes them.

  unity_batches.py <manifest> <source root> <output folder>

The manifest (written by cmake/VantrelBuild.cmake) has one line per target:
  <target>|<batch size>|<SORTED or REVERSED>|<source>;<source>;...
with the sources as absolute paths. For each target the script writes
<output folder>/<target>/batch_<n>.cpp, each including its sources by their path from the
source root, and prints one line per target, "<target>|<batch file>,<batch file>,...", for
CMake to read. A batch file is rewritten only when its text changes, so a configure run
that changes nothing rebuilds nothing.

The sources of a batch are one translation unit, so a name that one source gives its own
(in an anonymous namespace, as a static function or variable, by a using-declaration or a
macro) would meet the others: a second definition stops the build, a use of another
declaration of that name becomes ambiguous, and an overload of it may be chosen in place of
the one meant. A batch therefore never holds two sources of which one has such a name and
the other mentions it (or the other's headers declare it), and a source with a
using-directive at namespace scope ("using namespace x;") or the X11 headers' macros is
followed only by sources that have the same. The sources stay in path order, so a batch
holds neighbours (which share the most headers); a source that may not join the batch of
its neighbours goes into one of the few batches still open after it, or starts one.
"""
import os
import re
import sys

KEYWORDS = {
    "alignas", "alignof", "asm", "auto", "bool", "break", "case", "catch", "char", "char8_t",
    "char16_t", "char32_t", "class", "concept", "const", "consteval", "constexpr", "constinit",
    "const_cast", "continue", "co_await", "co_return", "co_yield", "decltype", "default",
    "delete", "do", "double", "dynamic_cast", "else", "enum", "explicit", "export", "extern",
    "false", "final", "float", "for", "friend", "goto", "if", "inline", "int", "long", "mutable",
    "namespace", "new", "noexcept", "nullptr", "operator", "override", "private", "protected",
    "public", "register", "reinterpret_cast", "requires", "return", "short", "signed", "sizeof",
    "static", "static_assert", "static_cast", "struct", "switch", "template", "this",
    "thread_local", "throw", "true", "try", "typedef", "typeid", "typename", "union", "unsigned",
    "using", "virtual", "void", "volatile", "wchar_t", "while",
}
IDENTIFIER = re.compile(r"[A-Za-z_][A-Za-z0-9_]*")
# Comments, string and character literals (raw strings first), and preprocessor lines.
LEXEMES = re.compile(
    r'R"([^(\s]*)\(.*?\)\1"|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'|//[^\n]*|/\*.*?\*/',
    re.S,
)
DEFINE = re.compile(r"^\s*#\s*define\s+([A-Za-z_][A-Za-z0-9_]*)", re.M)
PREPROCESSOR = re.compile(r"^\s*#[^\n]*(?:\\\n[^\n]*)*", re.M)


def code_of(text):
    """The text without comments, literals and preprocessor lines (newlines kept)."""
    text = LEXEMES.sub(lambda m: "\n" * m.group(0).count("\n") if m.group(0).startswith("/") else '""', text)
    return PREPROCESSOR.sub("", text)


def declared_name(statement):
    """The name a declaration at namespace scope introduces, or None."""
    words = statement.split()
    if not words:
        return None
    if words[0] == "template":
        # Skip the template parameter list.
        depth, cut = 0, None
        for index, char in enumerate(statement):
            if char == "<":
                depth += 1
            elif char == ">":
                depth -= 1
                if depth == 0:
                    cut = index + 1
                    break
        if cut is None:
            return None
        return declared_name(statement[cut:])
    kind = re.match(r"\s*(?:enum\s+(?:class|struct)\s+|struct\s+|class\s+|union\s+|enum\s+)([A-Za-z_]\w*)", statement)
    if kind:
        return kind.group(1)
    alias = re.match(r"\s*using\s+([A-Za-z_]\w*)\s*=", statement)
    if alias:
        return alias.group(1)
    declaration = re.match(r"\s*using\s+(?:typename\s+)?[\w:]*::([A-Za-z_]\w*)\s*$", statement)
    if declaration:
        return declaration.group(1)
    if words[0] in ("using", "namespace", "static_assert", "extern", "friend"):
        return None
    # The identifier before the first "(", "=", "{", "[" outside angle brackets: a function's
    # or a variable's name (typedef: the last identifier).
    if words[0] == "typedef":
        names = IDENTIFIER.findall(statement)
        return names[-1] if names else None
    depth = 0
    for index, char in enumerate(statement):
        if char == "<":
            depth += 1
        elif char == ">":
            depth = max(0, depth - 1)
        elif depth == 0 and char in "(={[":
            before = statement[:index].rstrip()
            match = re.search(r"(::)?\s*(~?[A-Za-z_]\w*)$", before)
            if not match or match.group(1) or match.group(2) in KEYWORDS or match.group(2).startswith("~"):
                return None
            return match.group(2)
    names = IDENTIFIER.findall(statement)
    return names[-1] if names and names[-1] not in KEYWORDS else None


def own_names(code, everything=False):
    """The names the source declares for itself at namespace scope (in an anonymous
    namespace, static, or a constant), the names its using-declarations bring into a
    namespace, the namespaces of its using-directives there, and the namespaces it opens (by
    their full names). With
    everything, every name it declares at namespace scope goes into the names, namespaces
    too (what a header brings in)."""
    names, brought, directive, namespaces = set(), set(), set(), set()
    enumerators = None  # where the list of an unscoped enum at namespace scope starts
    paths = []  # per namespace block: the full name of the namespace it is in
    stack = []  # one entry per open brace: True for a namespace block, else False
    anonymous = []  # per namespace block: whether it is anonymous
    statement = ""
    position = 0
    for match in re.finditer(r"[{};]", code):
        piece = code[position : match.start()]
        position = match.end()
        at_namespace_scope = all(stack)
        if at_namespace_scope:
            statement += piece
        char = match.group(0)
        if char == "{":
            head = " ".join(statement.split())
            if at_namespace_scope and re.fullmatch(r"(inline )?namespace( [\w:]+)?|extern \"\"", head):
                stack.append(True)
                anonymous.append(head.endswith("namespace"))
                opened = re.search(r"namespace ([\w:]+)$", head)
                path = paths[-1] if paths else ""
                if opened:
                    for part in (p for p in opened.group(1).split("::") if p):
                        path = f"{path}::{part}" if path else part
                        namespaces.add(path)
                paths.append(path)
            else:
                if at_namespace_scope:
                    record(statement, everything or any(anonymous), names, brought)
                    # The enumerators of an unscoped enum are names of the namespace too.
                    if re.fullmatch(r"(typedef )?enum( [A-Za-z_]\w*)?( : [\w: ]+)?", head):
                        enumerators = (match.end(), everything or any(anonymous))
                stack.append(False)
            if at_namespace_scope:
                statement = ""
        elif char == "}":
            if stack:
                if stack.pop():
                    anonymous.pop()
                    paths.pop()
                elif all(stack):
                    statement = ""  # a body or class ended the statement
                    if enumerators is not None:
                        start, kept = enumerators
                        if kept:
                            names.update(re.findall(r"(?:^|,)\s*([A-Za-z_]\w*)", code[start : match.start()]))
                        enumerators = None
        elif at_namespace_scope:
            used = re.match(r"\s*using\s+namespace\s+([\w:]+)", statement)
            if used:
                directive.add(used.group(1))
            else:
                record(statement, everything or any(anonymous), names, brought)
            statement = ""
    if everything:
        names |= {path.rsplit("::", 1)[-1] for path in namespaces}
    return names, brought, directive, namespaces


def record(statement, anonymous, names, brought):
    """Adds the name a namespace-scope declaration gives its own source (anything in an
    anonymous namespace, static functions and variables, constants: internal linkage) to
    names, and a name that a using-declaration brings into the namespace to brought."""
    text = " ".join(statement.split())
    if not text:
        return
    name = declared_name(text)
    if not name or name in KEYWORDS:
        return
    function = re.search(r"\b" + re.escape(name) + r"\s*\(", text) is not None
    if function and re.fullmatch(r"[A-Z][A-Z0-9_]*", name) and text.startswith(name):
        return  # a macro's use (TEST_F(...), BENCHMARK(...)), not a declaration
    if text.startswith("using "):
        brought.add(name)
    elif (
        anonymous
        or text.startswith("static ")
        or (re.match(r"(inline )?(constexpr|const)\b", text) and not function)
    ):
        names.add(name)


QUALIFIER = re.compile(r"(?<![\w:])([A-Za-z_]\w*)\s*::")
MACRO_HEADERS = re.compile(r"^\s*#\s*include\s*<X11/", re.M)
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)
HEADER_NAMES = {}  # header -> (names it declares at namespace scope, headers it includes)


def includes_of(path, text, root):
    """The project's headers that the text includes (by their path from the root, or from
    the including file's folder)."""
    found = []
    for name in INCLUDE.findall(text):
        for candidate in (os.path.join(os.path.dirname(path), name), os.path.join(root, name),
                          os.path.join(root, "engine", "include", name)):
            if os.path.isfile(candidate):
                found.append(os.path.normpath(candidate))
                break
    return found


def header_facts(path, root):
    if path not in HEADER_NAMES:
        HEADER_NAMES[path] = (set(), [], set())  # a cycle of includes ends here
        with open(path, encoding="utf-8", errors="replace") as file:
            text = file.read()
        names, brought, _, namespaces = own_names(code_of(text), everything=True)
        HEADER_NAMES[path] = (names | brought | set(DEFINE.findall(text)), includes_of(path, text, root), namespaces)
    return HEADER_NAMES[path]


def declared_by_headers(path, text, root):
    """Every name that the project headers a source reaches declare at namespace scope, and
    the namespaces they open (full names)."""
    names, namespaces, seen = set(), set(), set()
    pending = includes_of(path, text, root)
    while pending:
        header = pending.pop()
        if header in seen:
            continue
        seen.add(header)
        declared, included, opened = header_facts(header, root)
        names |= declared
        namespaces |= opened
        pending.extend(included)
    return names, namespaces


def scan(path, root):
    with open(path, encoding="utf-8", errors="replace") as file:
        text = file.read()
    code = code_of(text)
    names, brought, directive, namespaces = own_names(code)
    headers, header_namespaces = declared_by_headers(path, text, root)
    # A namespace that the source opens and none of its headers does is its own too: a later
    # source would find its names there.
    names |= set(DEFINE.findall(text)) | {p.rsplit("::", 1)[-1] for p in namespaces - header_namespaces}
    tokens = set(IDENTIFIER.findall(code)) - KEYWORDS
    qualifiers = set(QUALIFIER.findall(code))
    # The X11 headers define macros of everyday names (None, Status, Bool, Success): only
    # sources that include them too follow one that does, as for a using-directive.
    if MACRO_HEADERS.search(text):
        directive.add("<X11>")
    return Facts(names, brought, tokens, directive, headers, namespaces | header_namespaces, qualifiers)


class Facts:
    """What the split needs to know of a source."""

    def __init__(self, names, brought, tokens, directive, headers, namespaces, qualifiers):
        self.names = names  # kept to itself
        self.brought = brought  # by using-declarations
        self.tokens = tokens  # every identifier it mentions
        self.directive = directive  # the namespaces of its using-directives at namespace scope
        self.headers = headers  # declared at namespace scope by the headers it includes
        self.namespaces = namespaces  # opened by it or its headers (full names)
        self.qualifiers = qualifiers  # names it qualifies others with, as "testing::"


class Batch:
    def __init__(self):
        self.sources = []
        self.names = set()
        self.brought = set()
        self.tokens = set()
        self.headers = set()
        self.directives = set()
        self.namespaces = set()

    def takes(self, facts, size):
        """Whether the source may join: room, no using-directive (or the X11 headers'
        macros) before it that it does not have itself, and no name kept by one that the
        other mentions or that the other's headers declare (a name brought by a
        using-declaration meets only a name of the same spelling that the other keeps)."""
        return (
            self.directives <= facts.directive
            and len(self.sources) < size
            and not (self.names & (facts.tokens | facts.headers))
            and not (facts.names & (self.tokens | self.headers))
            and not (self.brought & facts.names)
            and not (facts.brought & self.names)
            and not self.shadows(facts)
        )

    def shadows(self, facts):
        """Whether a nested namespace that the batch brings and the source does not see
        otherwise bears a name the source qualifies with: "testing::X" in vantrel::ui would
        look into vantrel::ui::testing instead of vantrel::testing."""
        for path in self.namespaces - facts.namespaces:
            if "::" in path and path.rsplit("::", 1)[-1] in facts.qualifiers:
                return True
        return False

    def add(self, source, facts):
        self.sources.append(source)
        self.names |= facts.names
        self.brought |= facts.brought
        self.tokens |= facts.tokens
        self.headers |= facts.headers
        self.directives |= facts.directive
        self.namespaces |= facts.namespaces


# Batches still open for sources: a source goes into the first that takes it, so one that
# may not join its neighbours' batch waits in the next rather than ending it.
OPEN_BATCHES = 3


def batches_of(sources, size, facts):
    done, open_batches = [], []
    for source in sources:
        batch = next((b for b in open_batches if b.takes(facts[source], size)), None)
        if batch is None:
            batch = Batch()
            open_batches.append(batch)
            if len(open_batches) > OPEN_BATCHES:
                done.append(open_batches.pop(0))
        batch.add(source, facts[source])
        if len(batch.sources) == size:
            open_batches.remove(batch)
            done.append(batch)
    done.extend(open_batches)
    return [b.sources for b in done]


def write_if_changed(path, text):
    try:
        with open(path, encoding="utf-8") as file:
            if file.read() == text:
                return
    except OSError:
        pass
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as file:
        file.write(text)


def main():
    manifest, root, output = sys.argv[1:4]
    facts = {}
    for line in open(manifest, encoding="utf-8").read().splitlines():
        if not line.strip():
            continue
        target, size, order, sources = line.split("|")
        sources = sorted(s for s in sources.split(";") if s)
        if order == "REVERSED":
            sources.reverse()
        for source in sources:
            if source not in facts:
                facts[source] = scan(source, root)
        batches = batches_of(sources, int(size), facts)
        files = []
        for number, batch in enumerate(batches, start=1):
            text = (
                f"// Batch {number} of {len(batches)} of {target}'s unity build (cmake/VantrelBuild.cmake,\n"
                "// cmake/unity_batches.py): the sources below are one translation unit. A name\n"
                "// defined twice or made ambiguous here is a collision: make it unique.\n"
            )
            text += "".join(f'#include "{os.path.relpath(source, root)}"\n' for source in batch)
            path = os.path.join(output, target, f"batch_{number}.cpp")
            write_if_changed(path, text)
            files.append(path)
        # Batch files of an earlier split with more batches go.
        folder = os.path.join(output, target)
        for name in os.listdir(folder):
            if name.startswith("batch_") and os.path.join(folder, name) not in files:
                os.remove(os.path.join(folder, name))
        print(f"{target}|{','.join(files)}")


if __name__ == "__main__":
    main()
