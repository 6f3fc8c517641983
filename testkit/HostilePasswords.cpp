#include "orlan/testkit/HostilePasswords.h"

#include "orlan/data/ConnectionText.h"

namespace orlan::testkit {

const std::vector<std::string>& HostilePasswords() {
    static const std::vector<std::string> passwords = {
        "se;LEAK",         "p&host=evil&LEAK", "a\"b;LEAK",      "x'y;LEAK",       "{br}ace};LEAK",
        "}};{{LEAK",       " blank LEAK ",     "Password=LEAK",  "%41%;LEAK",      "ab\"c SECRETLEAK",
        "\xC3\x84\xE2\x82\xAC;LEAK", "back\\slash@LEAK", "colon:at@LEAK/path?LEAK", "semi;colon=LEAK", "LEAK",
    };
    return passwords;
}

const std::vector<std::string>& TextsWithHostilePasswords() {
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> all = {
            "Provider=SQLOLEDB.1;Password = secretLEAK;User ID=sa;Data Source=db",
            "Provider=SQLOLEDB.1;Password=\"se;LEAK\";Data Source=db",
            "Provider=SQLOLEDB.1;PWD={se;LEAK}};UID=sa",
            "Provider=SQLOLEDB.1;pwd='a'';LEAK';UID=sa",
            "Provider=SQLOLEDB.1;Password=se;LEAK;Initial Catalog=orlan",
            "postgresql://sa:se%3BLEAK@db/orlan",
            "postgresql://db/orlan?password=LEAK&sslmode=disable",
            "postgresql://sa:pa@ss/LEAK@db/orlan",
            "Provider=SQLOLEDB.1;Password=\"unclosed LEAK",
        };
        for (const std::string& password : HostilePasswords()) {
            all.push_back(data::WithCredentials("Provider=SQLOLEDB.1;Data Source=db", "sa", password));
            all.push_back(data::WithCredentials("postgresql://db/orlan", "sa", password));
        }
        return all;
    }();
    return texts;
}

bool Leaks(const std::string& text) { return text.find(kLeakMarker) != std::string::npos; }

}  // namespace orlan::testkit
