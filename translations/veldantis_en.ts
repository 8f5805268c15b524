<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>AccountCare</name>
    <message>
        <source>%1（用户名）</source>
        <translation>%1 (user name)</translation>
    </message>
    <message>
        <source>学号 %1</source>
        <translation>student no. %1</translation>
    </message>
    <message>
        <source>未注册</source>
        <translation>not registered</translation>
    </message>
    <message>
        <source>用户名 %1</source>
        <translation>user name %1</translation>
    </message>
    <message>
        <source>%1（%2）</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>，</source>
        <translation>, </translation>
    </message>
    <message>
        <source>%1的新密码：%2</source>
        <translation>New password of %1: %2</translation>
    </message>
    <message>
        <source>学号 %1 的姓名：%2 → %3（登录名不变）</source>
        <translation>Name of student no. %1: %2 → %3 (the login stays the same)</translation>
    </message>
    <message>
        <source>用户名：%1 → %2</source>
        <translation>User name: %1 → %2</translation>
    </message>
    <message>
        <source>已把 %1 的 %2 次测评和 %3 个未完成的答案并入 %4，并删除了 %1</source>
        <translation>Merged %1&apos;s %2 test(s) and %3 unfinished answer(s) into %4, and deleted %1</translation>
    </message>
    <message>
        <source>
%1 自己有未完成的测评，%2 的 %3 个未完成的答案已丢弃</source>
        <translation>
%1 has an unfinished test of its own; %2&apos;s %3 unfinished answer(s) were dropped</translation>
    </message>
    <message>
        <source>已删除 %1：%2 次测评，%3 个未完成的答案%4</source>
        <translation>Deleted %1: %2 test(s), %3 unfinished answer(s)%4</translation>
    </message>
    <message>
        <source>，名单中的一行</source>
        <translation>, one roster row</translation>
    </message>
    <message>
        <source>没有学号或用户名为“%1”的学生</source>
        <translation>no student has the student no. or user name &apos;%1&apos;</translation>
    </message>
    <message>
        <source>学号 %1 还没有注册账户</source>
        <translation>student no. %1 has not registered an account yet</translation>
    </message>
    <message>
        <source>已存在注册用户“%1”</source>
        <translation>a registered user &apos;%1&apos; already exists</translation>
    </message>
    <message>
        <source>“%1”不能用作姓名或用户名（不能为空，最多 %2 个字符，不能有控制字符）</source>
        <translation>&apos;%1&apos; cannot be a name or user name (not empty, at most %2 characters, no control characters)</translation>
    </message>
    <message>
        <source>两个 ID 指的是同一个账户</source>
        <translation>the two IDs are the same account</translation>
    </message>
    <message>
        <source>无法生成密码的散列值（内存不足）</source>
        <translation>cannot hash the password (out of memory)</translation>
    </message>
    <message>
        <source>数据库操作失败</source>
        <translation>the database operation failed</translation>
    </message>
    <message>
        <source>：</source>
        <translation>: </translation>
    </message>
    <message>
        <source>（</source>
        <translation> (</translation>
    </message>
    <message>
        <source>）</source>
        <translation>)</translation>
    </message>
</context>
<context>
    <name>CompletedTests</name>
    <message>
        <source>完成时间不是有效的 UTC 时间</source>
        <translation>the completion time is not a valid UTC time</translation>
    </message>
    <message>
        <source>霍兰德代码不是 RIASEC 字母的排列</source>
        <translation>the Holland code is not an arrangement of the RIASEC letters</translation>
    </message>
    <message>
        <source>用时过短</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>全部相同</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无明显倾向</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ConfigText</name>
    <message>
        <source>journal: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the database file %1 cannot be read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use the database at &lt;path&gt; (a file or a postgresql:// URI).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print the database the program would use and which rule chose it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create or upgrade the tables on the PostgreSQL server named by --database (the primary, not a standby or a pooler) and grant the seat role veldantis_seat and the counselor role veldantis_counselor what they need. Run once, and after each upgrade, by the administrator as the database&apos;s owner.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check every configuration file in effect and the database it names; list every problem with its file and line, exit 1 if there is any.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Write every completed test to &lt;file&gt; as CSV (&apos;-&apos; for standard output) and exit.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only tests completed on or after &lt;date&gt; (YYYY-MM-DD, local time).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only tests completed on or before &lt;date&gt; (YYYY-MM-DD, local time).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Write the CSV without a byte-order mark.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Write a PDF report of every student&apos;s latest completed test into &lt;folder&gt; and say how many.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unexpected argument &apos;%1&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--init-server needs --database postgresql://OWNER@HOST/DBNAME.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--export-csv needs a file name (&apos;-&apos; for standard output).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--%1 wants a date as YYYY-MM-DD, not &apos;%2&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--since %1 comes after --until %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--export-reports needs a folder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>veldantis: %1 (see veldantis --help)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>veldantis: this build cannot make reports.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1
chosen by: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configuration files: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>none</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Database: %1 (chosen by: %2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No problems found.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n problem(s) found.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>not a setting: a line needs KEY=VALUE (&apos;%1&apos;)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 must be true or false, not &apos;%2&apos;; using the default</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 must be a whole number of minutes, 0 or more, not &apos;%2&apos;; using the default</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 = %2 is more than the longest wait, %3 minutes; using %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown key &apos;%1&apos;: comments start with &apos;;&apos;, not &apos;#&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown key &apos;%1&apos; (did you mean &apos;%2&apos; under [General]?)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown key &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 has a list of values; put the value in quotes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the database location %1 is a folder, not a database file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the database file %1 is read-only, so no result can be saved: let the students&apos; accounts write it (for a shared folder: chgrp to their group and chmod g+w, see the guide)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the folder of the database location %1 does not exist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot create the database file in the folder %1: let the students&apos; accounts write there, or create the file once as described in the guide</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (named by the configuration file %1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot create the data folder %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the data folder %1 is not writable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>database in the configuration file %1 must be an absolute path, not %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>database in %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>beside the executable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the user&apos;s data folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot read the configuration file %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the configuration file %1 is larger than 1 MB and was not read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the configuration file %1 cannot be parsed</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n report(s) written to %1</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>veldantis: %1 (%n report(s) written before)</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>The configuration files have mistakes; the program uses the default for each setting named here. Please tell the teacher or the administrator (veldantis --check-config lists them):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Veldantis (霍兰德职业兴趣测试): a career-interest questionnaire.

The database is the first of:
  1. --database PATH;
  2. the &apos;database&apos; key in ~/.config/Veldantis/veldantis.conf, then in
     /etc/xdg/Veldantis/veldantis.conf (the folders of $XDG_CONFIG_DIRS);
  3. holland.mdb beside the executable, when it exists or that folder is
     writable, but never in a system folder such as /usr/bin;
  4. holland.mdb in the user&apos;s data folder
     (~/.local/share/Veldantis/veldantis/).

Settings, under [General] in the same files (defaults in brackets):
  database     a file or postgresql://USER@HOST/DBNAME (the rule above)
  resume       keep an unfinished test&apos;s answers and offer to go on (false)
  bannerLink   the pointer over the banner opens the career guide (true)
  idleMinutes  minutes without input before the seat logs out, 0 never,
               at most 35791 (15)
  roster       roster mode: the 用户姓名 box takes the 学号 and registering
               claims the roster&apos;s account of it (false)
--check-config checks them. A room shares one PostgreSQL database: the
administrator runs --init-server once as the database&apos;s owner; seats log
in as veldantis_seat with the password in ~/.pgpass. The administrator&apos;s
guide is in /usr/share/doc/veldantis/.

Qt&apos;s own options (-platform, -style, -reverse, ...) are passed to Qt.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n report(s) combined in %1
</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>no report to combine: %1 not written
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print a summary of the completed tests and exit.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>With --summary: the summary of each class, then of all.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only each student&apos;s latest completed test.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only the students of the roster&apos;s class &lt;name&gt; (may be given more than once).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Write the reports as one PDF &lt;file&gt;, sorted by class, 学号 and name, a first page listing them.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add or update the students of the CSV &lt;file&gt; (columns 学号, 姓名, 班级, optional 初始密码) in the roster; nobody is removed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>With --import-roster: only say what it would do.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>List every student: 学号, 姓名, 班级, user name and whether the test is done, under way or not begun.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>With --list-students: only those who have not finished.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Give the student &lt;id&gt; (a 学号 or a user name) a new random password and print it once.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--rename &lt;id&gt; NEWNAME: correct the roster&apos;s 姓名 of a student on the roster, else the user name.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--merge &lt;from&gt; INTO: move the tests and kept answers of &lt;from&gt; to INTO and remove &lt;from&gt;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove the student &lt;id&gt;, every completed test and the kept answers.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do not ask for confirmation (needed when not on a terminal).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open the counselor&apos;s window: every student with their results, the exports and the account care.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--rename needs an ID and the new name.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--merge needs two IDs: FROM and INTO.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 and %2 cannot be combined.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>, </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> or </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 needs %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--class needs the name of a class.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--combined needs a file name.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>veldantis: this build has no counselor&apos;s commands.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CounselorCommand</name>
    <message>
        <source>确定吗？[y/N] </source>
        <translation> Are you sure? [y/N] </translation>
    </message>
    <message>
        <source>无法读取名单文件 %1（%2）</source>
        <translation>cannot read the roster file %1 (%2)</translation>
    </message>
    <message>
        <source>名单文件 %1 没有导入：%2</source>
        <translation>the roster file %1 was not imported: %2</translation>
    </message>
    <message>
        <source>无法生成初始密码的散列值（内存不足），名单没有导入</source>
        <translation>cannot hash the initial passwords (out of memory); the roster was not imported</translation>
    </message>
    <message>
        <source>名单没有导入：%1</source>
        <translation>the roster was not imported: %1</translation>
    </message>
    <message>
        <source>无法写出学生名单</source>
        <translation>cannot write the student list</translation>
    </message>
    <message>
        <source>没有学号或用户名为“%1”的学生</source>
        <translation>no student has the student no. or user name &apos;%1&apos;</translation>
    </message>
    <message>
        <source>将为%1设置新密码，旧密码失效。</source>
        <translation>This sets a new password for %1; the old one stops working.</translation>
    </message>
    <message>
        <source>将把%1改名为“%2”。</source>
        <translation>This renames %1 to &apos;%2&apos;.</translation>
    </message>
    <message>
        <source>将把%1的测评和未完成的答案并入%2，然后删除%1。</source>
        <translation>This merges the tests and unfinished answers of %1 into %2, then deletes %1.</translation>
    </message>
    <message>
        <source>将删除%1及其全部测评和未完成的答案，无法恢复。</source>
        <translation>This deletes %1 with all its tests and unfinished answers, for good.</translation>
    </message>
    <message>
        <source>没有执行。</source>
        <translation>Nothing done.</translation>
    </message>
    <message>
        <source>不在终端上，无法确认：%1请加上 --yes。</source>
        <translation>not at a terminal, so it cannot ask: %1 Add --yes.</translation>
    </message>
    <message>
        <source>数据库文件不存在：%1</source>
        <translation>the database file does not exist: %1</translation>
    </message>
</context>
<context>
    <name>FolderWriter</name>
    <message>
        <source>无法打开文件夹“%1”：%2</source>
        <translation>cannot open the folder &apos;%1&apos;: %2</translation>
    </message>
    <message>
        <source>无法写入文件“%1”：%2</source>
        <translation>cannot write the file &apos;%1&apos;: %2</translation>
    </message>
    <message>
        <source>不是一个文件名</source>
        <translation>not a file name</translation>
    </message>
    <message>
        <source>文件夹“%1”在写入期间被替换了，没有写入</source>
        <translation>the folder &apos;%1&apos; was replaced while writing; nothing written</translation>
    </message>
    <message>
        <source>这是一个符号链接；为了不写到所选文件夹以外，没有写入</source>
        <translation>it is a symbolic link; not written, so as not to write outside the chosen folder</translation>
    </message>
    <message>
        <source>这不是普通文件</source>
        <translation>it is not a regular file</translation>
    </message>
</context>
<context>
    <name>ReportCommand</name>
    <message>
        <source>不是本程序的数据库</source>
        <translation>not this program&apos;s database</translation>
    </message>
    <message>
        <source>数据库已损坏</source>
        <translation>the database is damaged</translation>
    </message>
    <message>
        <source>无法打开数据库</source>
        <translation>cannot open the database</translation>
    </message>
    <message>
        <source>数据库正被其他程序占用</source>
        <translation>the database is in use by another program</translation>
    </message>
    <message>
        <source>无法读取测评记录</source>
        <translation>cannot read the test records</translation>
    </message>
    <message>
        <source>数据库文件不存在：%1</source>
        <translation>the database file does not exist: %1</translation>
    </message>
    <message>
        <source>无法写出汇总</source>
        <translation>cannot write the summary</translation>
    </message>
    <message>
        <source>无法写出 CSV</source>
        <translation>cannot write the CSV</translation>
    </message>
</context>
<context>
    <name>ReportFile</name>
    <message>
        <source>范围：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 至 %2 完成的测评</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 起完成的测评</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>截至 %1 完成的测评</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>全部测评</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>，每名学生最近一次</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>；班级：%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无法创建文件夹“%1”</source>
        <translation>cannot create the folder &apos;%1&apos;</translation>
    </message>
</context>
<context>
    <name>RosterImport</name>
    <message>
        <source>无法识别文件的编码：既不是 UTF-8，也不是 GB18030/GBK</source>
        <translation>cannot tell the file&apos;s encoding: neither UTF-8 nor GB18030/GBK</translation>
    </message>
    <message>
        <source>文件是空的</source>
        <translation>the file is empty</translation>
    </message>
    <message>
        <source>第 %1 行（标题行）没有“%2”列</source>
        <translation>line %1 (the header) has no &apos;%2&apos; column</translation>
    </message>
    <message>
        <source>第 %1 行有控制字符</source>
        <translation>line %1 has control characters</translation>
    </message>
    <message>
        <source>第 %1 行的学号是空的</source>
        <translation>the 学号 on line %1 is empty</translation>
    </message>
    <message>
        <source>第 %1 行的姓名是空的</source>
        <translation>the 姓名 on line %1 is empty</translation>
    </message>
    <message>
        <source>第 %1 行的学号“%2”不能用作登录名（最多 %3 个字符）</source>
        <translation>the 学号 &apos;%2&apos; on line %1 cannot be a login (at most %3 characters)</translation>
    </message>
    <message>
        <source>第 %1 行的初始密码太长（最多 %2 个字符）</source>
        <translation>the 初始密码 on line %1 is too long (at most %2 characters)</translation>
    </message>
    <message>
        <source>第 %1 行的学号 %2 与第 %3 行重复</source>
        <translation>the 学号 %2 on line %1 repeats line %3</translation>
    </message>
    <message>
        <source>注意 %1 %2：已有用户名为 %1 的账户（不在名单上），没有用初始密码建立账户；请用 --merge 或 --delete-student 处理
</source>
        <translation>note %1 %2: an account with the user name %1 exists (not on the roster), so no account was made with the initial password; use --merge or --delete-student
</translation>
    </message>
    <message>
        <source>将添加</source>
        <translation>would add</translation>
    </message>
    <message>
        <source>添加</source>
        <translation>added</translation>
    </message>
    <message>
        <source>将更新</source>
        <translation>would update</translation>
    </message>
    <message>
        <source>更新</source>
        <translation>updated</translation>
    </message>
    <message>
        <source>（将用初始密码建立账户）</source>
        <translation> (would make an account with the initial password)</translation>
    </message>
    <message>
        <source>（已用初始密码建立账户）</source>
        <translation> (account made with the initial password)</translation>
    </message>
    <message>
        <source>试运行，没有写入。名单 %1 人（%2）：将添加 %3 人，将更新 %4 人，不变 %5 人
</source>
        <translation>Dry run, nothing written. Roster of %1 (%2): would add %3, would update %4, %5 unchanged
</translation>
    </message>
    <message>
        <source>名单 %1 人（%2）：添加 %3 人，更新 %4 人，不变 %5 人
</source>
        <translation>Roster of %1 (%2): %3 added, %4 updated, %5 unchanged
</translation>
    </message>
</context>
<context>
    <name>ServerSetup</name>
    <message>
        <source>%1：已是最新，没有改动</source>
        <translation>%1: up to date, nothing changed</translation>
    </message>
    <message>
        <source>授予 %1：%2 %3</source>
        <translation>granted %1: %2 %3</translation>
    </message>
    <message>
        <source>收回 %1：%2 %3</source>
        <translation>revoked %1: %2 %3</translation>
    </message>
    <message>
        <source>授予 %1：%2</source>
        <translation>granted %1: %2</translation>
    </message>
    <message>
        <source>收回 %1：%2</source>
        <translation>revoked %1: %2</translation>
    </message>
    <message>
        <source>授予 %1：USAGE %2</source>
        <translation>granted %1: USAGE %2</translation>
    </message>
    <message>
        <source>创建角色 %1</source>
        <translation>created the role %1</translation>
    </message>
    <message>
        <source>收回 %1：CREATE %2</source>
        <translation>revoked %1: CREATE %2</translation>
    </message>
    <message>
        <source>授予 %1：EXECUTE %2</source>
        <translation>granted %1: EXECUTE %2</translation>
    </message>
    <message>
        <source>收回 %1：EXECUTE %2</source>
        <translation>revoked %1: EXECUTE %2</translation>
    </message>
    <message>
        <source>设置 %1：%2</source>
        <translation>set %1: %2</translation>
    </message>
    <message>
        <source>建立数据表（版本 %1）</source>
        <translation>created the tables (version %1)</translation>
    </message>
    <message>
        <source>升级数据表：版本 %1 → %2</source>
        <translation>upgraded the tables: version %1 → %2</translation>
    </message>
    <message>
        <source>载入题目和职业表</source>
        <translation>loaded the questions and occupations</translation>
    </message>
</context>
<context>
    <name>StoreText</name>
    <message>
        <source>（%1）</source>
        <translation> (%1)</translation>
    </message>
    <message>
        <source>该路径是一个文件夹</source>
        <translation>the path is a folder</translation>
    </message>
    <message>
        <source>文件夹不存在</source>
        <translation>the folder does not exist</translation>
    </message>
    <message>
        <source>上级路径不是文件夹</source>
        <translation>the parent path is not a folder</translation>
    </message>
    <message>
        <source>无法在该文件夹中创建文件</source>
        <translation>cannot create a file in that folder</translation>
    </message>
    <message>
        <source>程序内置的题目或职业数据不完整</source>
        <translation>the program&apos;s built-in questions or occupations are incomplete</translation>
    </message>
    <message>
        <source>无法写入新建的文件</source>
        <translation>cannot write the new file</translation>
    </message>
    <message>
        <source>无法打开该文件</source>
        <translation>cannot open the file</translation>
    </message>
    <message>
        <source>本程序尚不能使用这种数据库</source>
        <translation>this program cannot use this kind of database yet</translation>
    </message>
    <message>
        <source>该路径不是普通文件（可能是管道、套接字或设备），本程序没有打开它</source>
        <translation>the path is not a regular file (perhaps a pipe, a socket or a device); it was not opened</translation>
    </message>
    <message>
        <source>该路径是一个符号链接，但它指向的文件不存在</source>
        <translation>the path is a symbolic link to a file that does not exist</translation>
    </message>
    <message>
        <source>程序运行期间，数据库文件被移走并换成了另一个文件；刚才的操作没有进行，再试一次将检查并使用新的文件</source>
        <translation>the database file was moved away and replaced while the program ran; nothing was done, and the next try checks and uses the new file</translation>
    </message>
    <message>
        <source>无法读取该文件</source>
        <translation>cannot read the file</translation>
    </message>
    <message>
        <source>文件是空的，不是本程序的数据库</source>
        <translation>the file is empty, not this program&apos;s database</translation>
    </message>
    <message>
        <source>文件已损坏或不是本程序的数据库</source>
        <translation>the file is damaged or not this program&apos;s database</translation>
    </message>
    <message>
        <source>文件已损坏或不完整</source>
        <translation>the file is damaged or incomplete</translation>
    </message>
    <message>
        <source>文件不是本程序的数据库</source>
        <translation>the file is not this program&apos;s database</translation>
    </message>
    <message>
        <source>缺少数据表“%1”</source>
        <translation>the table &quot;%1&quot; is missing</translation>
    </message>
    <message>
        <source>数据表“%1”缺少字段“%2”</source>
        <translation>the table &quot;%1&quot; lacks the column &quot;%2&quot;</translation>
    </message>
    <message>
        <source>文件已损坏</source>
        <translation>the file is damaged</translation>
    </message>
    <message>
        <source>题目少于%1道</source>
        <translation>fewer than %1 questions</translation>
    </message>
    <message>
        <source>文件来自更新版本的程序</source>
        <translation>the file comes from a newer version of the program</translation>
    </message>
    <message>
        <source>文件中含有本程序不会创建的触发器“%1”</source>
        <translation>the file holds a trigger &quot;%1&quot; this program does not make</translation>
    </message>
    <message>
        <source>文件中含有本程序不会创建的视图“%1”</source>
        <translation>the file holds a view &quot;%1&quot; this program does not make</translation>
    </message>
    <message>
        <source>数据表“%1”的类型与本程序创建的不同</source>
        <translation>the table &quot;%1&quot; is of another kind than this program makes</translation>
    </message>
    <message>
        <source>数据表“%1”的字段“id”不是整数主键</source>
        <translation>the column &quot;id&quot; of the table &quot;%1&quot; is not an integer primary key</translation>
    </message>
    <message>
        <source>数据表“%1”的字段“%2”的类型、排序规则或约束与本程序创建的不同</source>
        <translation>the column &quot;%2&quot; of the table &quot;%1&quot; differs in type, collation or constraint from what this program makes</translation>
    </message>
    <message>
        <source>数据表“%1”含有本程序不会创建的字段“%2”</source>
        <translation>the table &quot;%1&quot; has a column &quot;%2&quot; this program does not make</translation>
    </message>
    <message>
        <source>数据表“%1”含有本程序不会创建的索引“%2”</source>
        <translation>the table &quot;%1&quot; has an index &quot;%2&quot; this program does not make</translation>
    </message>
    <message>
        <source>第%1道题目是空的</source>
        <translation>question %1 is empty</translation>
    </message>
    <message>
        <source>密码不能写在连接地址中，请使用 ~/.pgpass 或 PGPASSFILE</source>
        <translation>a password must not be written in the address; use ~/.pgpass or PGPASSFILE</translation>
    </message>
    <message>
        <source>连接地址无法识别</source>
        <translation>the address cannot be understood</translation>
    </message>
    <message>
        <source>无法连接数据库服务器</source>
        <translation>cannot connect to the database server</translation>
    </message>
    <message>
        <source>服务器上还没有本程序的数据表，请管理员运行 veldantis --init-server</source>
        <translation>the server has no tables of this program yet; the administrator runs veldantis --init-server</translation>
    </message>
    <message>
        <source>服务器上的数据表来自旧版本的程序，请管理员运行 veldantis --init-server</source>
        <translation>the tables on the server come from an older version of the program; the administrator runs veldantis --init-server</translation>
    </message>
    <message>
        <source>数据表“%1”的字段“%2”类型不对（%3）</source>
        <translation>the column &quot;%2&quot; of the table &quot;%1&quot; has the wrong type (%3)</translation>
    </message>
    <message>
        <source>数据表“用户”缺少按字节比较的用户名唯一索引</source>
        <translation>the table &quot;用户&quot; lacks the byte-wise unique index on the user name</translation>
    </message>
    <message>
        <source>数据表“%1”上有不属于本程序的触发器、规则或视图（%2）</source>
        <translation>the table &quot;%1&quot; has triggers, rules or views that are not this program&apos;s (%2)</translation>
    </message>
    <message>
        <source>数据库的编码不是 UTF8（%1）</source>
        <translation>the database encoding is not UTF8 (%1)</translation>
    </message>
    <message>
        <source>数据库拒绝了此操作（权限不足）</source>
        <translation>the database refused this (permission denied)</translation>
    </message>
    <message>
        <source>与数据库服务器的连接已断开</source>
        <translation>the connection to the database server was lost</translation>
    </message>
    <message>
        <source>查找用户时出错</source>
        <translation>looking up the user failed</translation>
    </message>
    <message>
        <source>注册没有成功：无法保存新用户</source>
        <translation>the registration failed: the new user could not be saved</translation>
    </message>
    <message>
        <source>测评结果没有保存</source>
        <translation>the result was not saved</translation>
    </message>
    <message>
        <source>无法读取职业列表</source>
        <translation>cannot read the occupations</translation>
    </message>
    <message>
        <source>无法读取数据表“题目”</source>
        <translation>cannot read the table &quot;题目&quot;</translation>
    </message>
    <message>
        <source>无法读取数据表“%1”</source>
        <translation>cannot read the table &quot;%1&quot;</translation>
    </message>
    <message>
        <source>保存记录失败</source>
        <translation>saving the row failed</translation>
    </message>
    <message>
        <source>无法读取上次未完成的答案</source>
        <translation>cannot read the answers of the unfinished test</translation>
    </message>
    <message>
        <source>答案没有保存</source>
        <translation>the answers were not saved</translation>
    </message>
    <message>
        <source>数据库正被其他程序使用，请稍后再试</source>
        <translation>the database is in use by another program; try again later</translation>
    </message>
    <message>
        <source>无法使用数据库 </source>
        <translation>cannot use the database </translation>
    </message>
    <message>
        <source>无法使用数据库文件 </source>
        <translation>cannot use the database file </translation>
    </message>
    <message>
        <source>：</source>
        <translation>: </translation>
    </message>
    <message>
        <source>：数据库尚未打开</source>
        <translation>: the database is not open</translation>
    </message>
    <message>
        <source>：找不到用户“%1”的记录</source>
        <translation>: there is no row of the user &quot;%1&quot;</translation>
    </message>
    <message>
        <source>题目表中的题目不足%1道。</source>
        <translation>the question table holds fewer than %1 questions.</translation>
    </message>
    <message>
        <source>题目表中的第%1道题目是空的。</source>
        <translation>question %1 of the question table is empty.</translation>
    </message>
    <message>
        <source>打开数据表失败：没有名为“%1”的数据表</source>
        <translation>cannot open the table: there is no table &quot;%1&quot;</translation>
    </message>
    <message>
        <source>数据表“%1”没有可写的字段“%2”</source>
        <translation>the table &quot;%1&quot; has no writable column &quot;%2&quot;</translation>
    </message>
    <message>
        <source>没有打开的数据表，无法添加记录</source>
        <translation>no table is open, so no row can be added</translation>
    </message>
    <message>
        <source>没有当前记录，字段“%1”没有写入</source>
        <translation>there is no current row; the column &quot;%1&quot; was not written</translation>
    </message>
    <message>
        <source>：没有当前记录</source>
        <translation>: there is no current row</translation>
    </message>
    <message>
        <source>：无法取得新记录的编号</source>
        <translation>: the new row got no id</translation>
    </message>
    <message>
        <source>：该记录已不在数据库中</source>
        <translation>: the row is no longer in the database</translation>
    </message>
    <message>
        <source>：数据库服务器拒绝了此操作（权限不足）</source>
        <translation>: the database server refused this (permission denied)</translation>
    </message>
    <message>
        <source>：与数据库服务器 %1 的连接已断开</source>
        <translation>: the connection to the database server %1 was lost</translation>
    </message>
    <message>
        <source>数据库正被其他程序使用，请稍后再试；一直这样时，请联系老师</source>
        <translation>the database is in use by another program; try again later, and ask the teacher if it stays so</translation>
    </message>
    <message>
        <source>无法连接数据库服务器 %1，请联系老师</source>
        <translation>cannot connect to the database server %1; ask the teacher</translation>
    </message>
    <message>
        <source>数据库拒绝了此操作（权限不足），请联系老师</source>
        <translation>the database refused this (permission denied); ask the teacher</translation>
    </message>
    <message>
        <source>数据库服务器还没有为本程序准备好，请联系老师</source>
        <translation>the database server is not set up for this program; ask the teacher</translation>
    </message>
    <message>
        <source>无法使用数据库 %1，请联系老师</source>
        <translation>cannot use the database %1; ask the teacher</translation>
    </message>
    <message>
        <source>无法使用数据库文件 %1，请联系老师</source>
        <translation>cannot use the database file %1; ask the teacher</translation>
    </message>
    <message>
        <source>数据库出错</source>
        <translation>the database failed</translation>
    </message>
    <message>
        <source>，请联系老师</source>
        <translation>; ask the teacher</translation>
    </message>
    <message>
        <source>程序运行期间，数据库文件被删除或移走了；本程序没有重新建一个空的数据库，请把文件放回原处后再试</source>
        <translation>the database file was deleted or moved while the program ran; no empty database was made in its place: put the file back and try again</translation>
    </message>
    <message>
        <source>文件不存在</source>
        <translation>the file does not exist</translation>
    </message>
    <message>
        <source>文件旁的“%1”不是本程序的数据库为它写下的日志文件，本程序没有使用它</source>
        <translation>&apos;%1&apos; beside the file is not the journal this program&apos;s database wrote for it, and was not used</translation>
    </message>
    <message>
        <source>数据表“%1”的约束与本程序创建的不同</source>
        <translation>the constraints of the table &apos;%1&apos; differ from the ones this program creates</translation>
    </message>
    <message>
        <source>连接地址中的 connect_timeout 为 0（无限等待），请去掉它或设为至少 1 秒</source>
        <translation>connect_timeout is 0 (wait forever) in the address: remove it or set at least 1 second</translation>
    </message>
    <message>
        <source>该服务器只读（可能是备用服务器），座位须连接主服务器，请联系管理员</source>
        <translation>the server is read-only (perhaps a standby); seats must connect to the primary: ask the administrator</translation>
    </message>
    <message>
        <source>另一个程序持有设置锁（可能有人同时在运行 --init-server），请稍后再试</source>
        <translation>another program holds the set-up lock (perhaps someone else is running --init-server): try again later</translation>
    </message>
    <message>
        <source>数据库服务器没有在限定时间内完成，请稍后再试</source>
        <translation>the database server did not finish in the time allowed: try again later</translation>
    </message>
    <message>
        <source>：数据库服务器 %1 只读（可能是备用服务器），座位须连接主服务器，请联系管理员</source>
        <translation>: the database server %1 is read-only (perhaps a standby); seats must connect to the primary: ask the administrator</translation>
    </message>
    <message>
        <source>登录没有完成：服务器上账户“%1”的写入密钥与密码不符，请联系管理员</source>
        <translation>the login did not finish: the write key of the account &apos;%1&apos; on the server does not match the password: ask the administrator</translation>
    </message>
    <message>
        <source>：“%1”没有在本座位登录，请重新登录后再试</source>
        <translation>: &apos;%1&apos; is not logged in at this seat: log in again and try again</translation>
    </message>
</context>
<context>
    <name>StudentList</name>
    <message>
        <source>已完成</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>进行中</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>未开始</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>未注册</source>
        <translation type="unfinished">not registered</translation>
    </message>
    <message>
        <source>日期不详</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>已完成（%1，%2）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>进行中（已答 %1/%2）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>学号</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>姓名</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>班级</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>用户名</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>状态</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> 提示：%1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TestSelection</name>
    <message>
        <source>veldantis: %1 条测评记录已损坏，没有计入：
</source>
        <translation>veldantis: %1 damaged test record(s) not counted:
</translation>
    </message>
    <message>
        <source>  编号 %1（%2）：%3
</source>
        <translation>  id %1 (%2): %3
</translation>
    </message>
</context>
</TS>
