<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>AccountCare</name>
    <message>
        <source>%1（用户名）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>学号 %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>未注册</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>用户名 %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1（%2）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>，</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1的新密码：%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>学号 %1 的姓名：%2 → %3（登录名不变）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>用户名：%1 → %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>已把 %1 的 %2 次测评和 %3 个未完成的答案并入 %4，并删除了 %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>
%1 自己有未完成的测评，%2 的 %3 个未完成的答案已丢弃</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>已删除 %1：%2 次测评，%3 个未完成的答案%4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>，名单中的一行</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>没有学号或用户名为“%1”的学生</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>学号 %1 还没有注册账户</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>已存在注册用户“%1”</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>“%1”不能用作姓名或用户名（不能为空，最多 %2 个字符，不能有控制字符）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>两个 ID 指的是同一个账户</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无法生成密码的散列值（内存不足）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数据库操作失败</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>（</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>）</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CompletedTests</name>
    <message>
        <source>完成时间不是有效的 UTC 时间</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>霍兰德代码不是 RIASEC 字母的排列</source>
        <translation type="unfinished"></translation>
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
        <translation>日志方式：%1</translation>
    </message>
    <message>
        <source>the database file %1 cannot be read</source>
        <translation>数据库文件 %1 无法读取</translation>
    </message>
    <message>
        <source>Use the database at &lt;path&gt; (a file or a postgresql:// URI).</source>
        <translation>使用 &lt;path&gt; 处的数据库（一个文件或 postgresql:// 地址）。</translation>
    </message>
    <message>
        <source>Print the database the program would use and which rule chose it.</source>
        <translation>显示程序将使用的数据库、选中它的规则以及配置中的问题。</translation>
    </message>
    <message>
        <source>Create or upgrade the tables on the PostgreSQL server named by --database (the primary, not a standby or a pooler) and grant the seat role veldantis_seat and the counselor role veldantis_counselor what they need. Run once, and after each upgrade, by the administrator as the database&apos;s owner.</source>
        <translation>在 --database 指定的 PostgreSQL 服务器（主服务器，不是备用服务器或连接池）上创建或升级数据表，并给座位角色 veldantis_seat 和辅导老师角色 veldantis_counselor 授予所需的权限。由管理员以数据库所有者的身份运行一次，每次升级后再运行一次。</translation>
    </message>
    <message>
        <source>Check every configuration file in effect and the database it names; list every problem with its file and line, exit 1 if there is any.</source>
        <translation>检查所有生效的配置文件及其指定的数据库；列出每个问题及其文件和行号，有问题时退出码为 1。</translation>
    </message>
    <message>
        <source>Write every completed test to &lt;file&gt; as CSV (&apos;-&apos; for standard output) and exit.</source>
        <translation>把每次完成的测评写入 CSV 文件 &lt;file&gt;（&apos;-&apos; 表示标准输出），然后退出。</translation>
    </message>
    <message>
        <source>Only tests completed on or after &lt;date&gt; (YYYY-MM-DD, local time).</source>
        <translation>只包括在 &lt;date&gt;（YYYY-MM-DD，本地时间）当天或之后完成的测评。</translation>
    </message>
    <message>
        <source>Only tests completed on or before &lt;date&gt; (YYYY-MM-DD, local time).</source>
        <translation>只包括在 &lt;date&gt;（YYYY-MM-DD，本地时间）当天或之前完成的测评。</translation>
    </message>
    <message>
        <source>Write the CSV without a byte-order mark.</source>
        <translation>写 CSV 时不加字节顺序标记（BOM）。</translation>
    </message>
    <message>
        <source>Write a PDF report of every student&apos;s latest completed test into &lt;folder&gt; and say how many.</source>
        <translation>把每个学生最近一次完成的测评写成 PDF 报告，放进文件夹 &lt;folder&gt;，并显示写了几份。</translation>
    </message>
    <message>
        <source>Unexpected argument &apos;%1&apos;.</source>
        <translation>多余的参数“%1”。</translation>
    </message>
    <message>
        <source>--init-server needs --database postgresql://OWNER@HOST/DBNAME.</source>
        <translation>--init-server 需要 --database postgresql://所有者@服务器/数据库名。</translation>
    </message>
    <message>
        <source>--export-csv needs a file name (&apos;-&apos; for standard output).</source>
        <translation>--export-csv 需要一个文件名（&apos;-&apos; 表示标准输出）。</translation>
    </message>
    <message>
        <source>--%1 wants a date as YYYY-MM-DD, not &apos;%2&apos;.</source>
        <translation>--%1 需要 YYYY-MM-DD 格式的日期，而不是“%2”。</translation>
    </message>
    <message>
        <source>--since %1 comes after --until %2.</source>
        <translation>--since %1 晚于 --until %2。</translation>
    </message>
    <message>
        <source>--export-reports needs a folder.</source>
        <translation>--export-reports 需要一个文件夹。</translation>
    </message>
    <message>
        <source>veldantis: %1 (see veldantis --help)</source>
        <translation>veldantis：%1（参见 veldantis --help）</translation>
    </message>
    <message>
        <source>veldantis: this build cannot make reports.</source>
        <translation>veldantis：这个版本不能生成报告。</translation>
    </message>
    <message>
        <source>%1
chosen by: %2</source>
        <translation>%1
选择依据：%2</translation>
    </message>
    <message>
        <source>Configuration files: %1</source>
        <translation>配置文件：%1</translation>
    </message>
    <message>
        <source>none</source>
        <translation>无</translation>
    </message>
    <message>
        <source>Database: %1 (chosen by: %2)</source>
        <translation>数据库：%1（选择依据：%2）</translation>
    </message>
    <message>
        <source>No problems found.</source>
        <translation>没有发现问题。</translation>
    </message>
    <message numerus="yes">
        <source>%n problem(s) found.</source>
        <translation>
            <numerusform>发现 %n 个问题。</numerusform>
        </translation>
    </message>
    <message>
        <source>not a setting: a line needs KEY=VALUE (&apos;%1&apos;)</source>
        <translation>不是有效的设置：每行应为 键=值（“%1”）</translation>
    </message>
    <message>
        <source>%1 must be true or false, not &apos;%2&apos;; using the default</source>
        <translation>%1 只能是 true 或 false，不能是“%2”；已改用默认值</translation>
    </message>
    <message>
        <source>%1 must be a whole number of minutes, 0 or more, not &apos;%2&apos;; using the default</source>
        <translation>%1 必须是 0 或更大的整数分钟数，不能是“%2”；已改用默认值</translation>
    </message>
    <message>
        <source>%1 = %2 is more than the longest wait, %3 minutes; using %3</source>
        <translation>%1 = %2 超过了最长等待时间 %3 分钟；已改用 %3</translation>
    </message>
    <message>
        <source>unknown key &apos;%1&apos;: comments start with &apos;;&apos;, not &apos;#&apos;</source>
        <translation>未知的键“%1”：注释以“;”开头，而不是“#”</translation>
    </message>
    <message>
        <source>unknown key &apos;%1&apos; (did you mean &apos;%2&apos; under [General]?)</source>
        <translation>未知的键“%1”（是否应为 [General] 下的“%2”？）</translation>
    </message>
    <message>
        <source>unknown key &apos;%1&apos;</source>
        <translation>未知的键“%1”</translation>
    </message>
    <message>
        <source>%1 has a list of values; put the value in quotes</source>
        <translation>%1 的值被读成了列表；请把值放在引号中</translation>
    </message>
    <message>
        <source>the database location %1 is a folder, not a database file</source>
        <translation>数据库位置 %1 是一个文件夹，不是数据库文件</translation>
    </message>
    <message>
        <source>the database file %1 is read-only, so no result can be saved: let the students&apos; accounts write it (for a shared folder: chgrp to their group and chmod g+w, see the guide)</source>
        <translation>数据库文件 %1 是只读的，无法保存结果：请让学生的账户可以写入它（共享文件夹：用 chgrp 改为学生所在的组并 chmod g+w，见管理员指南）</translation>
    </message>
    <message>
        <source>the folder of the database location %1 does not exist</source>
        <translation>数据库位置 %1 所在的文件夹不存在</translation>
    </message>
    <message>
        <source>cannot create the database file in the folder %1: let the students&apos; accounts write there, or create the file once as described in the guide</source>
        <translation>无法在文件夹 %1 中创建数据库文件：请让学生的账户可以写入该文件夹，或按管理员指南先创建一次该文件</translation>
    </message>
    <message>
        <source> (named by the configuration file %1)</source>
        <translation>（由配置文件 %1 指定）</translation>
    </message>
    <message>
        <source>cannot create the data folder %1</source>
        <translation>无法创建数据文件夹 %1</translation>
    </message>
    <message>
        <source>the data folder %1 is not writable</source>
        <translation>数据文件夹 %1 不可写</translation>
    </message>
    <message>
        <source>database in the configuration file %1 must be an absolute path, not %2</source>
        <translation>配置文件 %1 中的 database 必须是绝对路径，不能是 %2</translation>
    </message>
    <message>
        <source>database in %1</source>
        <translation>%1 中的 database</translation>
    </message>
    <message>
        <source>beside the executable</source>
        <translation>程序所在的文件夹</translation>
    </message>
    <message>
        <source>the user&apos;s data folder</source>
        <translation>用户的数据文件夹</translation>
    </message>
    <message>
        <source>cannot read the configuration file %1</source>
        <translation>无法读取配置文件 %1</translation>
    </message>
    <message>
        <source>the configuration file %1 is larger than 1 MB and was not read</source>
        <translation>配置文件 %1 大于 1 MB，没有读取</translation>
    </message>
    <message>
        <source>the configuration file %1 cannot be parsed</source>
        <translation>配置文件 %1 格式有误，无法解析</translation>
    </message>
    <message numerus="yes">
        <source>%n report(s) written to %1</source>
        <translation>
            <numerusform>已写出 %n 份报告到 %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>veldantis: %1 (%n report(s) written before)</source>
        <translation>
            <numerusform>veldantis：%1（此前已写出 %n 份报告）</numerusform>
        </translation>
    </message>
    <message>
        <source>The configuration files have mistakes; the program uses the default for each setting named here. Please tell the teacher or the administrator (veldantis --check-config lists them):</source>
        <translation>配置文件有误，下列设置已改用默认值。请告诉老师或管理员（veldantis --check-config 可列出这些问题）：</translation>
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
        <translation>Veldantis（霍兰德职业兴趣测试）：职业兴趣问卷。

数据库取以下第一个适用的位置：
  1. --database 路径；
  2. ~/.config/Veldantis/veldantis.conf 中的“database”键，其次是
     /etc/xdg/Veldantis/veldantis.conf（$XDG_CONFIG_DIRS 中的各个文件夹）；
  3. 程序所在文件夹中的 holland.mdb（该文件已存在或该文件夹可写时），
     但绝不在 /usr/bin 这样的系统文件夹中；
  4. 用户数据文件夹中的 holland.mdb
     （~/.local/share/Veldantis/veldantis/）。

设置写在同样的文件中的 [General] 下（括号内为默认值）：
  database     文件或 postgresql://用户@服务器/数据库名（按上面的规则）
  resume       保留未完成测评的答案，下次登录时可以继续（false）
  bannerLink   指针移到横幅上时打开职业规划指南（true）
  idleMinutes  多少分钟无操作后自动退出登录，0 表示从不，
               最多 35791（15）
  roster       名单模式：“用户姓名”框输入学号，“新用户注册”认领名单上
               该学号的账户（false）
--check-config 检查这些设置。一个机房共用一个 PostgreSQL 数据库：管理员以
数据库所有者的身份运行一次 --init-server；各座位以 veldantis_seat 登录，
密码写在 ~/.pgpass 中。管理员指南在 /usr/share/doc/veldantis/ 中。

Qt 自己的选项（-platform、-style、-reverse 等）交给 Qt 处理。</translation>
    </message>
    <message numerus="yes">
        <source>%n report(s) combined in %1
</source>
        <translation>
            <numerusform>已把 %n 份报告合并到 %1
</numerusform>
        </translation>
    </message>
    <message>
        <source>no report to combine: %1 not written
</source>
        <translation>没有可合并的报告：没有写出 %1
</translation>
    </message>
    <message>
        <source>Print a summary of the completed tests and exit.</source>
        <translation>显示已完成测评的汇总，然后退出。</translation>
    </message>
    <message>
        <source>With --summary: the summary of each class, then of all.</source>
        <translation>与 --summary 一起使用：先显示每个班级的汇总，再显示全部的汇总。</translation>
    </message>
    <message>
        <source>Only each student&apos;s latest completed test.</source>
        <translation>每名学生只取最近一次完成的测评。</translation>
    </message>
    <message>
        <source>Only the students of the roster&apos;s class &lt;name&gt; (may be given more than once).</source>
        <translation>只包括名单中班级 &lt;name&gt; 的学生（可以给出多次）。</translation>
    </message>
    <message>
        <source>Write the reports as one PDF &lt;file&gt;, sorted by class, 学号 and name, a first page listing them.</source>
        <translation>把报告合并写成一个 PDF 文件 &lt;file&gt;，按班级、学号和姓名排序，第一页列出所有报告。</translation>
    </message>
    <message>
        <source>Add or update the students of the CSV &lt;file&gt; (columns 学号, 姓名, 班级, optional 初始密码) in the roster; nobody is removed.</source>
        <translation>把 CSV 文件 &lt;file&gt; 中的学生（列：学号、姓名、班级，可选 初始密码）添加到名单或更新名单；不会删除任何人。</translation>
    </message>
    <message>
        <source>With --import-roster: only say what it would do.</source>
        <translation>与 --import-roster 一起使用：只说明将做什么，不写入。</translation>
    </message>
    <message>
        <source>List every student: 学号, 姓名, 班级, user name and whether the test is done, under way or not begun.</source>
        <translation>列出每名学生：学号、姓名、班级、用户名，以及测评已完成、进行中还是未开始。</translation>
    </message>
    <message>
        <source>With --list-students: only those who have not finished.</source>
        <translation>与 --list-students 一起使用：只列出还没有完成测评的学生。</translation>
    </message>
    <message>
        <source>Give the student &lt;id&gt; (a 学号 or a user name) a new random password and print it once.</source>
        <translation>给学生 &lt;id&gt;（学号或用户名）设置一个新的随机密码，并显示一次。</translation>
    </message>
    <message>
        <source>--rename &lt;id&gt; NEWNAME: correct the roster&apos;s 姓名 of a student on the roster, else the user name.</source>
        <translation>--rename &lt;id&gt; 新名字：名单上的学生改正名单中的姓名，否则改用户名。</translation>
    </message>
    <message>
        <source>--merge &lt;from&gt; INTO: move the tests and kept answers of &lt;from&gt; to INTO and remove &lt;from&gt;.</source>
        <translation>--merge &lt;from&gt; INTO：把 &lt;from&gt; 的测评和保留的答案移到 INTO，然后删除 &lt;from&gt;。</translation>
    </message>
    <message>
        <source>Remove the student &lt;id&gt;, every completed test and the kept answers.</source>
        <translation>删除学生 &lt;id&gt;、其全部已完成的测评和保留的答案。</translation>
    </message>
    <message>
        <source>Do not ask for confirmation (needed when not on a terminal).</source>
        <translation>不要求确认（不在终端上运行时必须加上）。</translation>
    </message>
    <message>
        <source>Open the counselor&apos;s window: every student with their results, the exports and the account care.</source>
        <translation>打开辅导老师窗口：每名学生及其结果、导出和账户管理。</translation>
    </message>
    <message>
        <source>--rename needs an ID and the new name.</source>
        <translation>--rename 需要一个 ID 和新名字。</translation>
    </message>
    <message>
        <source>--merge needs two IDs: FROM and INTO.</source>
        <translation>--merge 需要两个 ID：FROM 和 INTO。</translation>
    </message>
    <message>
        <source>%1 and %2 cannot be combined.</source>
        <translation>%1 和 %2 不能同时使用。</translation>
    </message>
    <message>
        <source>, </source>
        <translation>、</translation>
    </message>
    <message>
        <source> or </source>
        <translation> 或 </translation>
    </message>
    <message>
        <source>%1 needs %2.</source>
        <translation>%1 需要与 %2 一起使用。</translation>
    </message>
    <message>
        <source>--class needs the name of a class.</source>
        <translation>--class 需要一个班级名称。</translation>
    </message>
    <message>
        <source>--combined needs a file name.</source>
        <translation>--combined 需要一个文件名。</translation>
    </message>
    <message>
        <source>veldantis: this build has no counselor&apos;s commands.</source>
        <translation>veldantis：这个版本没有辅导老师的命令。</translation>
    </message>
</context>
<context>
    <name>CounselorCommand</name>
    <message>
        <source>确定吗？[y/N] </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无法读取名单文件 %1（%2）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>名单文件 %1 没有导入：%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无法生成初始密码的散列值（内存不足），名单没有导入</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>名单没有导入：%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无法写出学生名单</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>没有学号或用户名为“%1”的学生</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>将为%1设置新密码，旧密码失效。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>将把%1改名为“%2”。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>将把%1的测评和未完成的答案并入%2，然后删除%1。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>将删除%1及其全部测评和未完成的答案，无法恢复。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>没有执行。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>不在终端上，无法确认：%1请加上 --yes。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数据库文件不存在：%1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FolderWriter</name>
    <message>
        <source>无法打开文件夹“%1”：%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无法写入文件“%1”：%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>不是一个文件名</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件夹“%1”在写入期间被替换了，没有写入</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>这是一个符号链接；为了不写到所选文件夹以外，没有写入</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>这不是普通文件</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ReportCommand</name>
    <message>
        <source>不是本程序的数据库</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数据库已损坏</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无法打开数据库</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数据库正被其他程序占用</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无法读取测评记录</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数据库文件不存在：%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无法写出汇总</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无法写出 CSV</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RosterImport</name>
    <message>
        <source>无法识别文件的编码：既不是 UTF-8，也不是 GB18030/GBK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件是空的</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>第 %1 行（标题行）没有“%2”列</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>第 %1 行有控制字符</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>第 %1 行的学号是空的</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>第 %1 行的姓名是空的</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>第 %1 行的学号“%2”不能用作登录名（最多 %3 个字符）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>第 %1 行的初始密码太长（最多 %2 个字符）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>第 %1 行的学号 %2 与第 %3 行重复</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>注意 %1 %2：已有用户名为 %1 的账户（不在名单上），没有用初始密码建立账户；请用 --merge 或 --delete-student 处理
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>将添加</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>添加</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>将更新</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>更新</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>（将用初始密码建立账户）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>（已用初始密码建立账户）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>试运行，没有写入。名单 %1 人（%2）：将添加 %3 人，将更新 %4 人，不变 %5 人
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>名单 %1 人（%2）：添加 %3 人，更新 %4 人，不变 %5 人
</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ServerSetup</name>
    <message>
        <source>%1：已是最新，没有改动</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>授予 %1：%2 %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>收回 %1：%2 %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>授予 %1：%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>收回 %1：%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>授予 %1：USAGE %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>创建角色 %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>收回 %1：CREATE %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>授予 %1：EXECUTE %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>收回 %1：EXECUTE %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设置 %1：%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>建立数据表（版本 %1）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>升级数据表：版本 %1 → %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>载入题目和职业表</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StoreText</name>
    <message>
        <source>（%1）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>该路径是一个文件夹</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件夹不存在</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>上级路径不是文件夹</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无法在该文件夹中创建文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>程序内置的题目或职业数据不完整</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无法写入新建的文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无法打开该文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>本程序尚不能使用这种数据库</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>该路径不是普通文件（可能是管道、套接字或设备），本程序没有打开它</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>该路径是一个符号链接，但它指向的文件不存在</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>程序运行期间，数据库文件被移走并换成了另一个文件；刚才的操作没有进行，再试一次将检查并使用新的文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无法读取该文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件是空的，不是本程序的数据库</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件已损坏或不是本程序的数据库</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件已损坏或不完整</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件不是本程序的数据库</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>缺少数据表“%1”</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数据表“%1”缺少字段“%2”</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件已损坏</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>题目少于%1道</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件来自更新版本的程序</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件中含有本程序不会创建的触发器“%1”</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件中含有本程序不会创建的视图“%1”</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数据表“%1”的类型与本程序创建的不同</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数据表“%1”的字段“id”不是整数主键</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数据表“%1”的字段“%2”的类型、排序规则或约束与本程序创建的不同</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数据表“%1”含有本程序不会创建的字段“%2”</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数据表“%1”含有本程序不会创建的索引“%2”</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>第%1道题目是空的</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>密码不能写在连接地址中，请使用 ~/.pgpass 或 PGPASSFILE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>连接地址无法识别</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无法连接数据库服务器</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>服务器上还没有本程序的数据表，请管理员运行 veldantis --init-server</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>服务器上的数据表来自旧版本的程序，请管理员运行 veldantis --init-server</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数据表“%1”的字段“%2”类型不对（%3）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数据表“用户”缺少按字节比较的用户名唯一索引</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数据表“%1”上有不属于本程序的触发器、规则或视图（%2）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数据库的编码不是 UTF8（%1）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数据库拒绝了此操作（权限不足）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>与数据库服务器的连接已断开</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>查找用户时出错</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>注册没有成功：无法保存新用户</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>测评结果没有保存</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无法读取职业列表</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无法读取数据表“题目”</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无法读取数据表“%1”</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保存记录失败</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无法读取上次未完成的答案</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>答案没有保存</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数据库正被其他程序使用，请稍后再试</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无法使用数据库 </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无法使用数据库文件 </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>：数据库尚未打开</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>：找不到用户“%1”的记录</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>题目表中的题目不足%1道。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>题目表中的第%1道题目是空的。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>打开数据表失败：没有名为“%1”的数据表</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数据表“%1”没有可写的字段“%2”</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>没有打开的数据表，无法添加记录</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>没有当前记录，字段“%1”没有写入</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>：没有当前记录</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>：无法取得新记录的编号</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>：该记录已不在数据库中</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>：数据库服务器拒绝了此操作（权限不足）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>：与数据库服务器 %1 的连接已断开</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数据库正被其他程序使用，请稍后再试；一直这样时，请联系老师</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无法连接数据库服务器 %1，请联系老师</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数据库拒绝了此操作（权限不足），请联系老师</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数据库服务器还没有为本程序准备好，请联系老师</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无法使用数据库 %1，请联系老师</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无法使用数据库文件 %1，请联系老师</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数据库出错</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>，请联系老师</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>程序运行期间，数据库文件被删除或移走了；本程序没有重新建一个空的数据库，请把文件放回原处后再试</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件不存在</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件旁的“%1”不是本程序的数据库为它写下的日志文件，本程序没有使用它</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数据表“%1”的约束与本程序创建的不同</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>连接地址中的 connect_timeout 为 0（无限等待），请去掉它或设为至少 1 秒</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>该服务器只读（可能是备用服务器），座位须连接主服务器，请联系管理员</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>另一个程序持有设置锁（可能有人同时在运行 --init-server），请稍后再试</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数据库服务器没有在限定时间内完成，请稍后再试</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>：数据库服务器 %1 只读（可能是备用服务器），座位须连接主服务器，请联系管理员</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>登录没有完成：服务器上账户“%1”的写入密钥与密码不符，请联系管理员</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>：“%1”没有在本座位登录，请重新登录后再试</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  编号 %1（%2）：%3
</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
