-- Customer types with their discount, and the monthly customer ranks.
CREATE TABLE Tb_Customer_Type (
    Idx            INTEGER PRIMARY KEY AUTOINCREMENT,
    Name           varchar(50) DEFAULT '',
    Discount_Rate  real DEFAULT 0,
    Reg_Time       varchar(23) DEFAULT '',
    Comment        varchar(500),
    Modify_Time    varchar(23) DEFAULT '',
    Modify_Id      varchar(20) DEFAULT ''
);

CREATE TABLE Tb_Customer_Rank (
    Statistic_Ym      varchar(7) DEFAULT '',
    Customer_Id       integer DEFAULT 0,
    Total_Visit       integer DEFAULT 0,
    Total_Amt         integer DEFAULT 0,
    Total_UseCnt      integer DEFAULT 0,
    Total_UseGoodCnt  integer DEFAULT 0,
    Amt_Rank          integer DEFAULT 0,
    Amt_Rank_Rate     integer DEFAULT 100,
    Visit_Rank        integer DEFAULT 0,
    Visit_Rank_Rate   integer DEFAULT 100,
    Total_CustomerCnt integer DEFAULT 0,
    Statistic_Time    varchar(23) DEFAULT ''
);
CREATE INDEX Ix_Customer_Rank ON Tb_Customer_Rank(Customer_Id, Statistic_Ym);
CREATE INDEX Ix_Customer_Rank_Ym ON Tb_Customer_Rank(Statistic_Ym);
