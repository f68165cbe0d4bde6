#include "tools/vkrc/Compiler.h"

#include "loader/ResourceFormat.h"
#include "tools/vkrc/ScriptParser.h"

#include <cstdio>

namespace vkrc {

namespace {

bool CompileLines(const ScriptLexer& lexer, Compilation& result)
{
    BlobBuilder blob;
    ScriptParser parser;
    if (!parser.Parse(lexer.Lines(), blob)) {
        result.error = parser.Error();
        return false;
    }
    result.blob = blob.Build();
    return true;
}

std::string EscapedForMake(const std::string& path)
{
    std::string escaped;
    for (char ch : path) {
        if (ch == ' ' || ch == '#' || ch == ':' || ch == '\\')
            escaped.push_back('\\');
        escaped.push_back(ch == '$' ? '$' : ch);
        if (ch == '$')
            escaped.push_back('$');
    }
    return escaped;
}

}  // namespace

bool CompileFile(const std::string& path, Compilation& result)
{
    ScriptLexer lexer;
    bool read = lexer.ReadFile(path);
    result.files = lexer.Files();
    if (!read) {
        result.error = lexer.Error();
        return false;
    }
    return CompileLines(lexer, result);
}

bool CompileText(const std::string& text, const std::string& name, Compilation& result)
{
    ScriptLexer lexer;
    if (!lexer.ReadText(text, name, ".")) {
        result.error = lexer.Error();
        return false;
    }
    result.files = lexer.Files();
    return CompileLines(lexer, result);
}

std::string SourceFor(const Bytes& blob, const std::string& scriptName)
{
    std::string source = "// The resources of " + scriptName + ", compiled by vkrc. Do not edit.\n";
    source += "extern \"C\" {\n";
    source += "extern __attribute__((visibility(\"default\"))) const unsigned char ";
    source += platform::resfmt::kSymbol;
    source += "[" + std::to_string(blob.size()) + "];\n";
    source += "}\n\n";
    source += "alignas(8) __attribute__((used)) const unsigned char ";
    source += platform::resfmt::kSymbol;
    source += "[" + std::to_string(blob.size()) + "] = {";
    char number[8];
    for (size_t i = 0; i < blob.size(); ++i) {
        source += i % 16 == 0 ? "\n   " : "";
        std::snprintf(number, sizeof number, " %u,", blob[i]);
        source += number;
    }
    source += "\n};\n";
    return source;
}

std::string DependenciesFor(const std::string& output, const std::set<std::string>& files)
{
    std::string text = EscapedForMake(output) + ":";
    for (const std::string& file : files)
        text += " \\\n  " + EscapedForMake(file);
    return text + "\n";
}

}  // namespace vkrc
